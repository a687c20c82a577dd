// A list of text lines with change notification: the statement of a query and the NAME=VALUE
// parameter list of a database component are both kept in one.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

namespace kavro::platform {

class TStrings {
  public:
    TStrings() = default;
    explicit TStrings(QStringList lines) : lines_(std::move(lines)) {}
    // Copying would copy the owner's notification hooks along with the lines; copy Lines().
    TStrings(const TStrings&) = delete;
    TStrings& operator=(const TStrings&) = delete;

    int Count() const { return int(lines_.size()); }
    const QString& operator[](int index) const;
    const QStringList& Lines() const { return lines_; }

    void Add(const QString& line);
    void Insert(int index, const QString& line);
    void Delete(int index);
    void Clear();
    void SetString(int index, const QString& line);
    void Assign(const QStringList& lines);

    // Every line followed by a line break. Setting splits on CR LF, LF or CR; a break at the end
    // does not make an empty last line.
    QString Text() const;
    void SetText(const QString& text);

    int IndexOf(const QString& line) const;

    // NAME=VALUE lines; names compare without regard to case.
    int IndexOfName(const QString& name) const;
    QString Names(int index) const;
    QString ValueFromIndex(int index) const;
    // The value of the first line named `name`; empty when there is none.
    QString Values(const QString& name) const;

    // OnChanging runs before any change and may throw to refuse it: the list is then left as it
    // was. OnChange runs after the change.
    std::function<void()> OnChanging;
    std::function<void()> OnChange;

  private:
    template <class Mutation>
    void Change(Mutation&& mutate);
    void CheckIndex(int index, int size) const;

    QStringList lines_;
};

}  // namespace kavro::platform
