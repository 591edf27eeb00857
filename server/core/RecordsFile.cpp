/*
 * Serialises a level's table into the records file: a leading separator, then name, separator,
 * time and separator for exactly HotTen::kPlaces places.
 */
#include "core/RecordsFile.h"

#include "core/Cp1251.h"
#include "core/TimeText.h"

namespace tavernix::records {

std::string RenderRecordsFile(const std::vector<Place>& places)
{
    // The free place's name and time are converted and formatted once and then reused by every
    // render.
    static const std::string kFreeName = Utf8ToCp1251(kFreePlaceNameUtf8).bytes;
    static const std::string kFreeTime = FormatTime(kFreePlaceTime);

    std::string out(kSeparator);
    // Places past kPlaces are ignored and missing ones are padded, so a table of 8 places gets 2
    // free ones.
    for (std::size_t i = 0; i < HotTen::kPlaces; ++i) {
        if (i < places.size()) {
            out += places[i].name;
            out += kSeparator;
            out += FormatTime(places[i].time);
        } else {
            out += kFreeName;
            out += kSeparator;
            out += kFreeTime;
        }
        out += kSeparator;
    }
    return out;
}

}  // namespace tavernix::records
