// kavro-sql: creates the demo host database and runs Oracle-dialect statements on a database.
#include <iostream>

#include "demo/demo_database.h"
#include "kavro/engine.h"
#include "shell_commands.h"
#include "shell_options.h"

namespace {

constexpr int kFailed = 1;
constexpr int kUsage = 2;

int usageError(const std::string& message) {
    std::cerr << "kavro-sql: " << message << "\nTry 'kavro-sql --help'.\n";
    return kUsage;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace kavro::shell;
    try {
        const ShellOptions options = parseCommandLine(argc, argv);
        if (options.help) {
            std::cout << usageText();
            return 0;
        }
        const Credentials credentials = resolveCredentials(options);
        if (options.createDemo) {
            const std::string rolePassword = rolePasswordFromEnvironment();
            createDemo(options, credentials, administratorFromEnvironment(), rolePassword,
                       std::cout);
        } else {
            runStatements(options, credentials, std::cout);
        }
        return 0;
    } catch (const UsageError& e) {
        return usageError(e.what());
    } catch (const kavro::demo::TargetFolderError& e) {
        std::cerr << "kavro-sql: " << e.what() << "; nothing was changed.\n";
        return kUsage;
    } catch (const std::invalid_argument& e) {
        return usageError(e.what());
    } catch (const kavro::engine::Error& e) {
        std::cout.flush();
        std::cerr << e.what() << '\n';
        // ORA-02097: the engine refused a setting (KAVRO_STATEMENT_TIMEOUT).
        return e.code() == 2097 ? kUsage : kFailed;
    } catch (const std::exception& e) {
        std::cout.flush();
        std::cerr << "kavro-sql: " << e.what() << '\n';
        return kFailed;
    }
}
