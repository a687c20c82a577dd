// The drawing floor of the report cases: the texts and lines of generated pages drawn straight
// onto a QPdfWriter with plain QPainter calls, without the band engine, its formats or measuring.
#pragma once

#include <QPointF>
#include <QString>
#include <utility>
#include <vector>

namespace kavro::platform {
class TppPageList;
}

namespace kavro::bench {

// The texts and lines of a page in plain arrays: what the floor draws.
struct FloorPage {
    std::vector<std::pair<QPointF, QString>> texts;
    std::vector<int> fonts;
    std::vector<std::pair<QPointF, QPointF>> lines;
};

std::vector<FloorPage> FloorOf(const platform::TppPageList& pages);

void DrawFloor(const std::vector<FloorPage>& floor, const platform::TppPageList& pages,
               const QString& file);

}  // namespace kavro::bench
