#include "lookup/ordena_grid.h"

#include <vector>

#include "lookup/search_text.h"
#include "platform/core/text_rules.h"
#include "platform/db/data_source.h"
#include "platform/db/params.h"
#include "platform/db/query.h"
#include "platform/ui/application.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/exceptions.h"
#include "platform/ui/screen.h"

namespace kavro::lookup {

using namespace kavro::platform;

namespace {

const QString kAscending = QStringLiteral(" ASC /* ORDER ASC */");
const QString kDescending = QStringLiteral(" DESC /* ORDER DESC */");

QString WithoutFinalLineBreak(QString text) {
    if (text.endsWith(u'\n')) {
        text.chop(1);
    }
    return text;
}

// The values of a query's parameters, put back after its statement changed.
class KeptParams {
  public:
    explicit KeptParams(const TParams& params) {
        for (int i = 0; i < params.Count(); ++i) {
            const TParam& param = params[i];
            kept_.push_back({param.Name(), param.Value(), param.Bound()});
        }
    }
    void Restore(TParams& params) const {
        for (const Kept& k : kept_) {
            TParam* param = params.FindParam(k.name);
            if (param == nullptr || !k.bound) {
                continue;
            }
            if (k.value.IsNull()) {
                param->Clear();
            } else {
                param->SetValue(k.value);
            }
        }
    }

  private:
    struct Kept {
        QString name;
        Variant value;
        bool bound;
    };
    std::vector<Kept> kept_;
};

}  // namespace

QString FilterErrorMessage() {
    return QStringLiteral("Erro no filtro!");
}

QString OrderedStatement(const QString& text, const QString& fieldName) {
    const QString lower = text.toLower();
    const int where = int(lower.indexOf(QLatin1String("where")));
    const int orderBy = int(lower.indexOf(QLatin1String("order by")));
    constexpr int kWhere = 5;    // "where"
    constexpr int kOrderBy = 8;  // "order by"

    QString head = text;
    QString filter;
    QString oldOrdering;
    if (where >= 0 && (orderBy < 0 || orderBy < where)) {
        // An "order by" before the filter belongs to the head (a subquery's).
        head = text.left(where);
        filter = WithoutFinalLineBreak(text.mid(where + kWhere + 1));
    } else if (where >= 0) {
        head = text.left(where);
        filter = text.mid(where + kWhere + 1, orderBy - (where + kWhere + 1));
        oldOrdering = WithoutFinalLineBreak(text.mid(orderBy + kOrderBy + 1));
    } else if (orderBy >= 0) {
        head = text.left(orderBy);
        oldOrdering = WithoutFinalLineBreak(text.mid(orderBy + kOrderBy + 1));
    }

    // Blanks before the keyword would pile up over repeated clicks.
    while (head.endsWith(u' ')) {
        head.chop(1);
    }
    QString statement = head;
    if (!filter.isEmpty()) {
        statement += QStringLiteral(" where ") + Trim(filter);
    }
    const QString quoted = QuotedIdentifier(fieldName);
    // The column already ordered ascending turns descending; an ordering by the bare name is
    // ascending too.
    const bool ascendingNow = text.contains(QStringLiteral(" order by ") + quoted + kAscending) ||
                              Trim(oldOrdering) == quoted;
    return statement + QStringLiteral(" order by ") + quoted +
           (ascendingNow ? kDescending : kAscending);
}

void OrdenaGrid(TDBGrid& grid, const TColumn& column) {
    TCursorGuard hourglass;
    TDataSource* source = grid.DataSource();
    auto* query = qobject_cast<TQuery*>(source != nullptr ? source->DataSet() : nullptr);
    if (query == nullptr) {
        return;
    }
    const QStringList previous = query->SQL().Lines();
    QString text;
    for (const QString& line : previous) {
        text += line + u'\n';
    }
    const KeptParams params(query->Params());

    query->Close();
    query->SQL().Assign({OrderedStatement(text, column.FieldName)});
    params.Restore(query->Params());
    try {
        query->Open();
        return;
    } catch (const std::exception&) {
        // The database refused the new statement: the previous one comes back below.
    }
    Application().MessageBox(FilterErrorMessage(), Application().Title(), TMsgButtons::mbOK,
                             TMsgDlgType::mtError);
    query->Close();
    query->SQL().Assign(previous);
    params.Restore(query->Params());
    query->Open();
    Abort();
}

}  // namespace kavro::lookup
