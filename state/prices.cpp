/*
 * Looks up prices in the parsed data and explains the ones that cannot be used. Both public
 * functions go through checkPrice: priceOf keeps the price and drops the reason, and
 * reportPriceProblems logs the reason. That way the report and the lookup follow the same rules.
 * Nothing is cached, so each call checks the data it is given.
 */
#include "state/prices.h"

#include <string>

#include "engine/base/log.h"
#include "state/bounded_count.h"

namespace com::zelbo::glyphfury {
namespace {

constexpr const char* kLists[] = {"items", "heros"};

// One of the two is filled: a price with an empty problem, or a problem without a price.
struct PriceCheck {
    std::optional<int> price;
    std::string problem; // why there is none
};

// Works from the outside in: list, entry, dictionary, price, type, range. Each step relies on the
// one before, since a value is read as a list, map or number only after its type has been tested.
PriceCheck checkPrice(const eng::ValueMap& data, const char* list, int index) {
    const auto entries = data.find(list);
    if (entries == data.end() || entries->second.getType() != eng::Value::Type::Vector)
        return {std::nullopt, "there is no \"" + std::string(list) + "\" list"};
    const eng::ValueVector& vector = entries->second.asValueVector();
    // The sign is tested before the cast to an unsigned type. A list of four accepts 0 to 3.
    if (index < 0 || static_cast<std::size_t>(index) >= vector.size())
        return {std::nullopt, "the \"" + std::string(list) + "\" list has no entry " + std::to_string(index)};
    const eng::Value& entry = vector[static_cast<std::size_t>(index)];
    const std::string where = "\"" + std::string(list) + "\" entry " + std::to_string(index);
    if (entry.getType() != eng::Value::Type::Map) return {std::nullopt, where + " is not a dictionary"};
    const auto price = entry.asValueMap().find("price");
    if (price == entry.asValueMap().end()) return {std::nullopt, where + " has no \"price\""};
    // Only the integer type passes; other types are refused, not converted.
    if (price->second.getType() != eng::Value::Type::Integer)
        return {std::nullopt, where + " has a \"price\" that is not a whole number"};
    const int value = price->second.asInt();
    if (value < 1 || value > Coins::kMax)
        return {std::nullopt, where + " has the price " + std::to_string(value) + ", outside 1 to " +
                                  std::to_string(Coins::kMax)};
    return {value, {}};
}

} // namespace

std::optional<int> priceOf(const eng::ValueMap& data, const char* list, int index) {
    return checkPrice(data, list, index).price;
}

void reportPriceProblems(const eng::ValueMap& data) {
    if (data.count(kLists[0]) == 0 && data.count(kLists[1]) == 0) {
        eng::log("DATA: data.plist holds no prices; no item or hero can be bought");
        return;
    }
    for (const char* list : kLists) {
        // Tested here as well as in checkPrice, so that a missing list gives one line instead of
        // one for each of its entries.
        const auto entries = data.find(list);
        if (entries == data.end() || entries->second.getType() != eng::Value::Type::Vector) {
            eng::log("DATA: data.plist has no \"%s\" list; none of them can be bought", list);
            continue;
        }
        // A list of three entries still gets a line for index 3; entries past kPricedEntries are
        // not looked at.
        for (int index = 0; index < kPricedEntries; ++index) {
            const PriceCheck check = checkPrice(data, list, index);
            if (!check.price) eng::log("DATA: data.plist: %s; it cannot be bought", check.problem.c_str());
        }
    }
}

} // namespace com::zelbo::glyphfury
