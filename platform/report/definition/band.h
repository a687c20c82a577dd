// A band of a report: a strip as wide as the printable area, printed at a moment the layout engine
// knows by the band's type, holding elements in the order they were added.
#pragma once

#include <QObject>
#include <QString>
#include <vector>

#include "platform/report/definition/component.h"

namespace kavro::platform {

class TppGroup;

enum class TppBandType {
    btHeader,       // top of every page
    btDetail,       // once per row
    btSummary,      // once, after the last row
    btFooter,       // bottom of every page
    btGroupHeader,  // before the first row of each group
    btGroupFooter   // after the last row of each group
};

class TppBand : public QObject {
    Q_OBJECT

  public:
    TppBand(QObject* parent, TppBandType type, const QString& name);

    TppBandType BandType() const { return type_; }

    // Millimetres; a band with elements that stretch grows beyond it for a row that needs more.
    double Height() const { return height_; }
    void SetHeight(double height) { height_ = height; }
    // An invisible band is never printed.
    bool Visible() const { return visible_; }
    void SetVisible(bool visible) { visible_ = visible; }

    // Adds an element named `name` (its object name) and returns it; the band owns it.
    template <class T>
    T* Add(const QString& name) {
        T* element = new T(*this, name);
        elements_.push_back(element);
        return element;
    }
    const std::vector<TppComponent*>& Elements() const { return elements_; }

  private:
    TppBandType type_;
    double height_ = 0;
    bool visible_ = true;
    std::vector<TppComponent*> elements_;  // owned as QObject children
};

// A group of adjacent rows with the same value of the break field: its header band prints before
// the group's first row and its footer band after its last. A new group does not start a new page.
class TppGroup : public QObject {
    Q_OBJECT

  public:
    TppGroup(QObject* parent, const QString& name, const QString& breakName);

    QString BreakName() const { return breakName_; }
    void SetBreakName(const QString& field) { breakName_ = field; }

    TppBand& HeaderBand() const { return *header_; }
    TppBand& FooterBand() const { return *footer_; }

  private:
    QString breakName_;
    TppBand* header_;
    TppBand* footer_;
};

}  // namespace kavro::platform
