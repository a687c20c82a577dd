// The grid kit's localizer and its translation file.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "platform/lang/localizer.h"
#include "ui_test_support.h"

namespace kavro::platform::test {
namespace {

// Uses CRLF line ends, a comment line starting with ';', spaces around '=' that the reader trims,
// and a value that itself holds '=', so it is split at the first '='; [English] lacks
// cxSFilterBoxCaption.
const QByteArray kGoodFile =
    "; translations of the grid kit\r\n"
    "[Languages]\r\n"
    "Count=2\r\n"
    "Language1=Portuguese\r\n"
    "Language2=English\r\n"
    "\r\n"
    "[Portuguese]\r\n"
    "cxSGridNoDataInfo = <Sem dados para exibir>\r\n"
    "cxSFilterBoxCaption=Filtro: a=b\r\n"
    "\r\n"
    "[English]\r\n"
    "cxSGridNoDataInfo=<No data to display>\r\n";

// Each test gets its own temporary directory, and Write always uses the same file name in it.
class LocalizerFile : public ::testing::Test {
  protected:
    // Truncates and rewrites the one file, so each call replaces what the previous call wrote and
    // returns the same path.
    QString Write(const QByteArray& contents) {
        const QString path = dir_.filePath(QStringLiteral("traducaodevexpress.ini"));
        QFile file(path);
        // EXPECT rather than ASSERT, because gtest's ASSERT macros can only be used in functions
        // that return void.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(contents);
        return path;
    }
    QTemporaryDir dir_;
};

TEST_F(LocalizerFile, AGoodFileGivesItsLanguagesAndTexts) {
    TcxLocalizer localizer;
    // The three leading bytes are the UTF-8 byte order mark; the file must still give the same
    // languages and texts as without it.
    localizer.LoadFromFile(Write("\xEF\xBB\xBF" + kGoodFile));
    EXPECT_EQ(localizer.Languages(), (QStringList{"Portuguese", "English"}));
    // Locales count from 0, so a loaded file starts on its first language (Portuguese), and the
    // localizer starts inactive.
    EXPECT_EQ(localizer.Locale(), 0);
    EXPECT_FALSE(localizer.Active());

    const QString fallback = QStringLiteral("<No data to display>");
    // While inactive, Translate returns the fallback text passed to it, even for a key the file
    // has.
    EXPECT_EQ(localizer.Translate(QStringLiteral("cxSGridNoDataInfo"), QStringLiteral("built-in")),
              QStringLiteral("built-in"))
        << "an inactive localizer gives the built-in texts";
    localizer.SetActive(true);
    EXPECT_EQ(localizer.Translate(QStringLiteral("cxSGridNoDataInfo"), fallback),
              QStringLiteral("<Sem dados para exibir>"));
    EXPECT_EQ(localizer.Translate(QStringLiteral("cxSFilterBoxCaption"), fallback),
              QStringLiteral("Filtro: a=b"));
    // The free function reads through the active localizer: it gives the file's text now, and the
    // fallback once the localizer is switched off below.
    EXPECT_EQ(cxGetResourceString(QStringLiteral("cxSGridNoDataInfo"), fallback),
              QStringLiteral("<Sem dados para exibir>"));

    localizer.SetLocale(1);
    // Locale 1 is English, which has no cxSFilterBoxCaption, so the fallback "Filter" comes back.
    EXPECT_EQ(localizer.Translate(QStringLiteral("cxSFilterBoxCaption"), QStringLiteral("Filter")),
              QStringLiteral("Filter"))
        << "a key the language lacks gives the built-in text";
    localizer.SetActive(false);
    EXPECT_EQ(cxGetResourceString(QStringLiteral("cxSGridNoDataInfo"), QStringLiteral("x")),
              QStringLiteral("x"));
}

TEST_F(LocalizerFile, TheLocaleIsClampedToTheFilesLanguages) {
    TcxLocalizer localizer;
    // With no file loaded there are no languages, so the locale is -1 and stays -1 whatever is
    // asked.
    EXPECT_EQ(localizer.Locale(), -1);
    localizer.SetLocale(1);
    EXPECT_EQ(localizer.Locale(), -1) << "no file, no language";

    localizer.LoadFromFile(Write(kGoodFile));
    // With two languages the valid locales are 0 and 1: asking 5 keeps 1 (the last), asking -3
    // keeps 0 (the first).
    for (const auto& [asked, kept] : std::vector<std::pair<int, int>>{{1, 1}, {5, 1}, {-3, 0}}) {
        localizer.SetLocale(asked);
        EXPECT_EQ(localizer.Locale(), kept) << asked;
    }

    // Loading a file with fewer languages clamps the locale again: 1 was valid before, but now 0
    // is the last.
    localizer.LoadFromFile(Write("[Languages]\nCount=1\nLanguage1=Portuguese\n[Portuguese]\n"));
    localizer.SetLocale(1);
    EXPECT_EQ(localizer.Locale(), 0);
}

TEST_F(LocalizerFile, BadFilesAreErrorsNamingFileAndLine) {
    // Each case gives the error line (1-based, or 0 when the problem belongs to the whole file)
    // and the text expected after the file name and line.
    struct Case {
        const char* name;
        QByteArray contents;
        int line;
        const char* problem;
    };
    const std::vector<Case> cases = {
        {"no languages section", "[Portuguese]\nA=b\n", 0, "there is no [Languages] section"},
        {"missing language section",
         "[Languages]\nCount=2\nLanguage1=Portuguese\nLanguage2=Spanish\n[Portuguese]\nA=b\n", 4,
         "language Spanish has no section [Spanish]"},
        {"malformed line", "[Languages]\nCount=1\nLanguage1=English\n[English]\njust text\n", 5,
         "expected KEY=text, found \"just text\""},
        {"empty key", "[Languages]\n=1\n", 2, "expected KEY=text, found \"=1\""},
        {"line before any section", "Count=1\n[Languages]\n", 1,
         "\"Count\" comes before the first section"},
        {"bad section header", "[Languages\n", 1, "malformed section header \"[Languages\""},
        {"count not a number", "[Languages]\nCount=two\n", 2,
         "Count must be a whole number of at least 1, found \"two\""},
        {"count zero", "[Languages]\nCount=0\n", 2,
         "Count must be a whole number of at least 1, found \"0\""},
        {"no count", "\n[Languages]\nLanguage1=English\n", 2, "[Languages] has no Count"},
        {"fewer names than count", "[Languages]\nCount=2\nLanguage1=English\n[English]\n", 1,
         "[Languages] has no Language2"},
        {"more names than count",
         "[Languages]\nCount=1\nLanguage1=English\nLanguage2=Spanish\n[English]\n", 4,
         "Language2 is not a key of [Languages] with Count=1"},
        {"empty language name", "[Languages]\nCount=1\nLanguage1=\n", 3,
         "Language1 needs a language name"},
        {"language listed twice",
         "[Languages]\nCount=2\nLanguage1=English\nLanguage2=English\n[English]\n", 4,
         "language English is listed twice"},
        {"unlisted section",
         "[Languages]\nCount=1\nLanguage1=English\n[English]\n[Portugese]\nA=b\n", 5,
         "section [Portugese] is not a language listed in [Languages]"},
        {"section twice", "[Languages]\nCount=1\nLanguage1=English\n[English]\n[English]\n", 5,
         "section [English] appears again (first on line 4)"},
        {"key twice", "[Languages]\nCount=1\nLanguage1=English\n[English]\nA=1\nA=2\n", 6,
         "key A appears again in [English] (first on line 5)"},
        {"not UTF-8", "[Languages]\nCount=1\nLanguage1=English\n[English]\nA=\xE7\xE3o\n", 5,
         "the text is not UTF-8"},
    };
    // Write reuses one path, so each case overwrites the file left by the case before it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = Write(c.contents);
        try {
            ReadLocalizerFile(path);
            // Reached only when ReadLocalizerFile returns without throwing.
            ADD_FAILURE() << "no error";
        } catch (const ELocalizerFileError& e) {
            EXPECT_EQ(e.File(), path);
            EXPECT_EQ(e.Line(), c.line);
            const QString expected =
                c.line > 0 ? QStringLiteral("%1, line %2: %3").arg(path).arg(c.line).arg(c.problem)
                           : QStringLiteral("%1: %2").arg(path, c.problem);
            EXPECT_EQ(QString::fromUtf8(e.what()), expected);
        }
    }
}

TEST_F(LocalizerFile, AFileThatCannotBeReadIsAnErrorAndAFailedLoadKeepsWhatWasLoaded) {
    TcxLocalizer localizer;
    const QString good = Write(kGoodFile);
    // A good file is loaded first and set to English and active, so the two failed loads below can
    // be checked against this state.
    localizer.LoadFromFile(good);
    localizer.SetLocale(1);
    localizer.SetActive(true);

    // Never written, so opening it fails.
    const QString missing = dir_.filePath(QStringLiteral("missing.ini"));
    try {
        localizer.LoadFromFile(missing);
        ADD_FAILURE() << "no error";
    } catch (const ELocalizerFileError& e) {
        EXPECT_EQ(e.Line(), 0);
        // Only the start is compared; what follows "cannot be read" is not checked.
        EXPECT_TRUE(
            QString::fromUtf8(e.what()).startsWith(missing + QStringLiteral(": cannot be read")))
            << e.what();
    }
    // A file that can be read but does not parse also throws.
    EXPECT_THROW(localizer.LoadFromFile(Write("[Languages]\nCount=x\n")), ELocalizerFileError);

    // After both failures the file name, locale, active flag and English texts are those of the
    // last good load.
    EXPECT_EQ(localizer.FileName(), good);
    EXPECT_EQ(localizer.Locale(), 1);
    EXPECT_TRUE(localizer.Active());
    EXPECT_EQ(localizer.Translate(QStringLiteral("cxSGridNoDataInfo"), QString()),
              QStringLiteral("<No data to display>"));
}

}  // namespace
}  // namespace kavro::platform::test
