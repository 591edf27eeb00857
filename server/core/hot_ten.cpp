/*
 * Keeps at most kPlaces places, one per name, ranked by time and then seq. The constructor feeds
 * each place through offer. offer replaces a name's entry only when the new place ranks strictly
 * before it.
 */
#include "core/hot_ten.hpp"

#include <algorithm>

namespace tavernix::records {
namespace {

bool ranks_before(const Place& a, const Place& b)
{
    return a.time < b.time || (a.time == b.time && a.seq < b.seq);
}

}  // namespace

HotTen::HotTen(std::vector<Place> best_per_name)
{
    for (auto& place : best_per_name) {
        offer(place);
    }
}

bool HotTen::offer(const Place& place)
{
    const auto same_name = std::find_if(places_.begin(), places_.end(),
                                        [&](const Place& p) { return p.name == place.name; });
    if (same_name != places_.end()) {
        if (!ranks_before(place, *same_name)) {
            return false;
        }
        places_.erase(same_name);
    } else if (places_.size() == kPlaces && !ranks_before(place, places_.back())) {
        return false;
    }
    // upper_bound puts the new place after any equal ranks; the pop below drops the place pushed
    // past kPlaces.
    places_.insert(std::upper_bound(places_.begin(), places_.end(), place, ranks_before), place);
    if (places_.size() > kPlaces) {
        places_.pop_back();
    }
    return true;
}

}  // namespace tavernix::records
