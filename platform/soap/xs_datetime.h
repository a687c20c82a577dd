// TXSDateTime: an xsd:dateTime ("2024-03-01T08:30:00.250-03:00"). The time zone is optional, as
// in XML Schema: a value read without one is written back without one.
#pragma once

#include <QString>
#include <optional>

#include "platform/core/date_time.h"

namespace kavro::platform::soap {

class TXSDateTime {
  public:
    TXSDateTime();  // 30 December 1899 00:00, no zone
    ~TXSDateTime();
    TXSDateTime(const TXSDateTime& other);
    TXSDateTime& operator=(const TXSDateTime& other) = default;

    // Raises ESOAPDomConvertError for a text that is not an xsd:dateTime or names no real moment.
    static TXSDateTime FromXSText(const QString& text);
    QString XSText() const;

    // The date and time as written (the zone is not applied).
    TDateTime AsDateTime() const;
    void SetAsDateTime(TDateTime value);  // to the millisecond; keeps the zone
    // Offset from UTC in minutes; empty when the value has no zone.
    std::optional<int> UtcOffsetMinutes() const { return offset_; }
    void SetUtcOffsetMinutes(std::optional<int> minutes);

    bool operator==(const TXSDateTime& other) const = default;

    static int LiveCount();

  private:
    int year_ = 1899;
    int month_ = 12;
    int day_ = 30;
    int hour_ = 0;
    int minute_ = 0;
    int second_ = 0;
    QString fraction_;  // digits after the seconds' point, as read (at most 7)
    std::optional<int> offset_;
};

}  // namespace kavro::platform::soap
