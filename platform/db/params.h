// The named parameters of a query, typed by the value last given to them.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/date_time.h"
#include "platform/db/field_type.h"
#include "platform/db/variant.h"

class QObject;

namespace kavro::platform {

class TParam {
  public:
    explicit TParam(QString name) : name_(std::move(name)) {}

    const QString& Name() const { return name_; }
    TFieldType DataType() const { return dataType_; }
    // A parameter is bound once it has been given a value or cleared; an unbound one stops the
    // statement from running.
    bool Bound() const { return bound_; }
    bool IsNull() const { return value_.IsNull(); }
    const Variant& Value() const { return value_; }

    void SetAsFloat(double value);
    void SetAsInteger(std::int64_t value);
    // Empty text is sent to the database as Null, as Oracle takes it.
    void SetAsString(const QString& value);
    void SetAsDateTime(TDateTime value);
    // Null, keeping the type.
    void Clear();
    // Takes the value and its type (Null leaves the type as it is).
    void SetValue(const Variant& value);

    double AsFloat() const;
    std::int64_t AsInteger() const;
    QString AsString() const { return value_.ToString(); }
    TDateTime AsDateTime() const;

  private:
    friend class TParams;
    void Set(TFieldType type, Variant value);

    QString name_;
    TFieldType dataType_ = TFieldType::Unknown;
    Variant value_;
    bool bound_ = false;
};

class TParams {
  public:
    // `owner` names the query in error messages.
    explicit TParams(const QObject* owner = nullptr) : owner_(owner) {}

    int Count() const { return int(items_.size()); }
    TParam& operator[](int index) const;
    TParam* FindParam(const QString& name) const;
    // Raises EDatabaseError "Parameter 'X' not found" for a name the statement does not have.
    TParam& ParamByName(const QString& name) const;

    // Makes the list the given names; a parameter whose name is kept keeps its value.
    void Rebuild(const QStringList& names);

  private:
    const QObject* owner_;
    std::vector<std::unique_ptr<TParam>> items_;
};

}  // namespace kavro::platform
