/*
 * Builds and updates one level's table, kept sorted by time and then by arrival order, with at
 * most kPlaces places and one per name; the constructor simply offers each stored best in turn.
 */
#include "core/HotTen.h"

#include <algorithm>

namespace tavernix::records {
namespace {

bool RanksBefore(const Place& a, const Place& b)
{
    return a.time < b.time || (a.time == b.time && a.seq < b.seq);
}

}  // namespace

HotTen::HotTen(std::vector<Place> best_per_name)
{
    for (auto& place : best_per_name) {
        Offer(place);
    }
}

bool HotTen::Offer(const Place& place)
{
    const auto same_name = std::find_if(places_.begin(), places_.end(),
                                        [&](const Place& p) { return p.name == place.name; });
    if (same_name != places_.end()) {
        if (!RanksBefore(place, *same_name)) {
            return false;
        }
        places_.erase(same_name);
    } else if (places_.size() == kPlaces && !RanksBefore(place, places_.back())) {
        return false;
    }
    places_.insert(std::upper_bound(places_.begin(), places_.end(), place, RanksBefore), place);
    if (places_.size() > kPlaces) {
        places_.pop_back();
    }
    return true;
}

}  // namespace tavernix::records
