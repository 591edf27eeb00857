/*
 * Renders one level's records file: a leading separator, then for each of HotTen::kPlaces places a
 * name, a separator, the formatted time and a separator. The fixed free-place name and time fill
 * the places beyond the list, and entries past kPlaces are ignored.
 */
#include "core/records_file.hpp"

#include "core/cp1251.hpp"
#include "core/time_text.hpp"

namespace tavernix::records {

std::string render_records_file(const std::vector<Place>& places)
{
    // Both texts are built once, on the first call.
    static const std::string free_name = *utf8_to_cp1251(kFreePlaceNameUtf8);
    static const std::string free_time = format_time(kFreePlaceTime);

    std::string out(kSeparator);
    for (std::size_t i = 0; i < HotTen::kPlaces; ++i) {
        if (i < places.size()) {
            out += places[i].name;
            out += kSeparator;
            out += format_time(places[i].time);
        } else {
            out += free_name;
            out += kSeparator;
            out += free_time;
        }
        out += kSeparator;
    }
    return out;
}

}  // namespace tavernix::records
