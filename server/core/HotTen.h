#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tavernix::records {

struct Place {
    std::string name;  // Windows-1251 bytes
    float time = 0;
    std::int64_t seq = 0;  // arrival order: the earlier of two equal times ranks higher

    bool operator==(const Place&) const = default;
};

// The ten best times of one level, one place per name (its best), ties to whoever came first.
class HotTen {
public:
    static constexpr std::size_t kPlaces = 10;

    HotTen() = default;
    // Takes the best place of each name, as the store derives them, in any order.
    explicit HotTen(std::vector<Place> best_per_name);

    // Applies one more accepted time; true when the table changed.
    bool Offer(const Place& place);

    const std::vector<Place>& Places() const { return places_; }

private:
    std::vector<Place> places_;
};

}  // namespace tavernix::records
