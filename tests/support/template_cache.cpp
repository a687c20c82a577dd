#include "template_cache.h"

#include <stdlib.h>

#include <map>
#include <mutex>
#include <stdexcept>

#include "demo/demo_database.h"
#include "password_hash.h"

namespace kavro::test::detail {
namespace fs = std::filesystem;

namespace {

std::string upper(std::string text) {
    for (char& c : text) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return text;
}

// Owns the folder holding this process's templates.
class TemplateStore {
  public:
    ~TemplateStore() {
        if (!root_.empty()) {
            std::error_code ignored;
            fs::remove_all(root_, ignored);
        }
    }

    const TemplateDatabase& get(Content content) {
        std::lock_guard lock(mutex_);
        if (const auto found = templates_.find(content); found != templates_.end()) {
            return found->second;
        }
        if (root_.empty()) {
            root_ = makeTemporaryFolder("kavro-templates-");
            // One set of credentials per process, shared by both templates.
            user_ = "T_" + upper(randomText(10));
            password_ = randomText(24);
            rolePassword_ = upper(randomText(29));
        }
        TemplateDatabase made{root_ / (content == Content::Demo ? "demo" : "empty"), user_,
                              password_, rolePassword_};
        demo::DemoOptions options;
        options.withData = content == Content::Demo;
        // Test databases need no slow password hashes: the lowest cost makes the fixture's
        // databases (and users) cheap to open.
        options.database.passwordHashIterations = 1000;
        demo::createDemoDatabase(made.folder, made.user, made.password, made.rolePassword, options);
        return templates_.emplace(content, std::move(made)).first->second;
    }

  private:
    std::mutex mutex_;
    fs::path root_;
    std::string user_, password_, rolePassword_;
    std::map<Content, TemplateDatabase> templates_;
};

TemplateStore& store() {
    static TemplateStore instance;
    return instance;
}

}  // namespace

const TemplateDatabase& templateDatabase(Content content) {
    return store().get(content);
}

}  // namespace kavro::test::detail
