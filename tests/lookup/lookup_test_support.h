// A loaded and synchronised library over a database with a small table of items, and helpers that
// run the lookup dialog with a scripted user on the shown dialog.
#pragma once

#include <QApplication>
#include <QComboBox>
#include <QStringList>
#include <QTest>
#include <functional>
#include <string>

#include "connection_impl.h"
#include "lookup/C_PesquisaGlobal5.h"
#include "platform/db/query.h"
#include "platform/ui/buttons.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/edit.h"
#include "plugin/plugin_test_support.h"

namespace kavro::lookup::test {

using platform::Variant;

// The items every case searches, by id.
inline const char* const kItemRows[][2] = {
    {"1", "Açúcar cristal"}, {"2", "AÇÚCAR REFINADO"}, {"3", "abc"},     {"4", "ABC"},
    {"5", "Café 100%"},      {"6", "Café_moído"},      {"7", "O'Brien"}, {"8", "C:\\dir\\"},
    {"10", "Cafe 1000"},     {"11", "zeta"},           {"12", "xabcx"},
};
// Item 9 has a 4,000-character name.
inline QString LongName() {
    return QString(3999, u'x') + u'y';
}

inline const QString kItemsSql = QStringLiteral("SELECT id, name FROM kavro.item");

class LookupTest : public plugin::test::LibraryTest {
  protected:
    void SetUp() override {
        LibraryTest::SetUp();
        db().execute("create table kavro.item (id number, name varchar2(4000))");
        for (const auto& row : kItemRows) {
            AddItem(std::stoi(row[0]), QString::fromUtf8(row[1]));
        }
        AddItem(9, LongName());
        plugin::DBSync(db().handle());
        // Errors are recorded here instead of shown by the error dialog.
        platform::Application().OnException = [this](QObject*, const std::exception& e) {
            errors_.append(QString::fromUtf8(e.what()));
        };
    }

    void AddItem(int id, const QString& name) {
        db().execute("insert into kavro.item (id, name) values (:id, :name)",
                     {{"id", engine::Value(id)}, {"name", engine::Value(name.toStdString())}});
    }

    TF_PesquisaGlobal5& Dialog() { return *F_PesquisaGlobal5; }

    // Calls Open; `user` acts on the shown, active dialog and must close it.
    Variant Run(const QString& sql, int resultField, int defaultField, int defaultOperator,
                pgStyle style, const QString& orderField,
                const std::function<void(TF_PesquisaGlobal5&)>& user) {
        script().ExpectModal(QStringLiteral("F_PesquisaGlobal5"), [this, user](QWidget& window) {
            window.activateWindow();
            QApplication::processEvents();
            user(Dialog());
        });
        return Dialog().Open(sql, resultField, defaultField, defaultOperator, style, orderField);
    }
    // The items query, searched on NAME with "Iniciado" first.
    Variant RunItems(const std::function<void(TF_PesquisaGlobal5&)>& user,
                     const QString& orderField = QString()) {
        return Run(kItemsSql, 1, 2, 1, pgWordSearch, orderField, user);
    }

    // Key presses that type `text`, accented letters included.
    static void Type(QWidget* control, const QString& text) {
        for (const QChar c : text) {
            if (c.unicode() < 0x80) {
                QTest::keyClick(control, char(c.unicode()));
            } else {
                const char16_t upper = c.toUpper().unicode();
                const Qt::Key key = upper <= 0xff ? Qt::Key(upper) : Qt::Key_unknown;
                QTest::sendKeyEvent(QTest::Click, control, key, QString(c), Qt::NoModifier);
            }
        }
    }
    // Types `text` into the search box (replacing what FormShow selected) and presses Enter.
    static void Search(TF_PesquisaGlobal5& d, const QString& text) {
        d.Word_Search->setFocus();
        d.Word_Search->selectAll();
        QTest::keyClick(d.Word_Search, Qt::Key_Backspace);
        Type(d.Word_Search, text);
        QTest::keyClick(d.Word_Search, Qt::Key_Return);
    }
    static void ChooseOperator(TF_PesquisaGlobal5& d, const QString& op) {
        d.ComboBox2->setCurrentIndex(d.ComboBox2->findText(op));
    }
    static void Press(QWidget* control, Qt::Key key) {
        control->setFocus();
        QTest::keyClick(control, key);
    }

    // Every value of a field over the whole open result (leaves the first row current).
    static QStringList Values(platform::TQuery& query, const QString& field) {
        QStringList values;
        query.First();
        while (!query.Eof()) {
            values.append(query.FieldByName(field).AsString());
            query.Next();
        }
        query.First();
        return values;
    }

    // Rows handed out so far on the host's connection, which the library shares.
    std::uint64_t RowsFetched() { return db().connection().impl().rowsFetched; }

    QStringList errors_;
};

}  // namespace kavro::lookup::test
