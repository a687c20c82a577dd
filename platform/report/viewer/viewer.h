// Shows a report's pages on screen: one page at a time in a scroll box, zoomed to the page width,
// the whole page or a percentage, with paging, printing and notifications of page and status
// changes. The viewer is the screen device of its report: printing the report to "Screen" fills it.
#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>

#include "platform/report/definition/report.h"

class QScrollArea;
class QScrollBar;

namespace kavro::platform {

class TppPageList;
class TppPageView;

enum class TppZoomSetting { zsWholePage, zsPageWidth, zsPercentage };

// A scroll bar of the viewer's scroll box. Range is the size of the content; a position goes from
// 0 to Range less the visible size, and setting one outside is brought back within.
class TppScrollBar {
  public:
    explicit TppScrollBar(QScrollBar& bar) : bar_(bar) {}
    int Position() const;
    void SetPosition(int position);
    int Range() const;
    int Increment() const;

  private:
    QScrollBar& bar_;
};

class TppViewer : public QWidget, public TppScreenDevice {
    Q_OBJECT

  public:
    explicit TppViewer(QWidget* parent = nullptr);
    ~TppViewer() override;

    TppReport* Report() const { return report_.data(); }
    // Attaches the viewer as the report's screen device and shows the report's kept pages, if any.
    void SetReport(TppReport* report);

    void FirstPage();
    void PriorPage();
    void NextPage();
    void LastPage();
    // A number before the first page shows the first, one after the last shows the last.
    void GotoPage(int number);
    // The page shown, from 1; 0 while there are no pages.
    int AbsolutePageNo() const { return pageNo_; }
    int PageCount() const;

    QString Status() const { return status_; }

    TppZoomSetting ZoomSetting() const { return zoomSetting_; }
    void SetZoomSetting(TppZoomSetting setting);
    int ZoomPercentage() const { return zoomPercentage_; }
    // Also switches the zoom setting to a percentage.
    void SetZoomPercentage(int percentage);
    // Screen pixels per millimetre of paper at the current zoom.
    double Scale() const;

    // Prints the report's kept pages after the print dialog.
    void Print();

    // The page shown changed (also when asked for the page already shown).
    std::function<void(QObject* sender)> OnPageChange;
    std::function<void(QObject* sender)> OnStatusChange;

    QScrollArea& ScrollBox() const { return *scrollBox_; }
    TppScrollBar VertScrollBar() const;
    TppScrollBar HorzScrollBar() const;
    // The height of the scroll box's visible area.
    int VisibleHeight() const;

    // Screen device
    void ReportStatus(const QString& status) override;
    void ReceivePages(std::shared_ptr<const TppPageList> pages) override;

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    // The status line speaks the language of the report shown.
    TppLanguage Language() const;
    void ShowPage(int number);
    void ApplyZoom();
    void SetStatus(const QString& status);
    void PageChanged();

    QPointer<TppReport> report_;
    std::shared_ptr<const TppPageList> pages_;
    QScrollArea* scrollBox_;
    TppPageView* pageView_;
    int pageNo_ = 0;
    QString status_;
    TppZoomSetting zoomSetting_ = TppZoomSetting::zsPageWidth;
    int zoomPercentage_ = 100;
};

}  // namespace kavro::platform
