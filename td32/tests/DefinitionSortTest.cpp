#include "td32/definitions/DefinitionSort.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

struct SortCase {
    std::vector<std::pair<const char*, uint32_t>> records; // name, order, in registry order
    std::string sorted;                                    // names after sorting
};

std::string SortedNames(const SortCase& sortCase) {
    std::vector<AppDefinition> records;
    for (const auto& [name, order] : sortCase.records) {
        AppDefinition record = {};
        std::strcpy(record.name, name);
        record.order = order;
        records.push_back(record);
    }
    SortDefinitions(records.data(), records.size());
    std::string names;
    for (const AppDefinition& record : records) {
        names += record.name;
    }
    return names;
}

TEST(DefinitionSort, SelectionSortOnOrderWithItsTieRule) {
    const SortCase cases[] = {
        // Equal orders: an exchange moves P behind its equal R.
        {{{"P", 5}, {"Q", 1}, {"R", 5}, {"S", 3}}, "QSRP"},
        {{{"A", 2}, {"B", 2}, {"C", 2}}, "ABC"},
        {{{"A", 9}, {"B", 0}}, "BA"},
        {{{"A", 7}}, "A"},
        {{}, ""},
        // Orders of 1000 and more are never taken as the smallest: they go behind all others.
        {{{"X", 1000}, {"A", 3}, {"Y", 5000}, {"B", 1}}, "BAYX"},
        {{{"X", 1200}, {"Y", 1100}}, "XY"},
    };
    for (const SortCase& sortCase : cases) {
        EXPECT_EQ(SortedNames(sortCase), sortCase.sorted);
    }
}

TEST(DefinitionSort, ExchangesWholeRecords) {
    std::vector<AppDefinition> records(2);
    std::strcpy(records[0].program, "second.exe");
    records[0].order = 2;
    records[0].buttonRect = {1, 2, 3, 4};
    std::strcpy(records[1].program, "first.exe");
    records[1].order = 1;
    SortDefinitions(records.data(), records.size());
    EXPECT_STREQ(records[0].program, "first.exe");
    EXPECT_STREQ(records[1].program, "second.exe");
    EXPECT_EQ(records[1].buttonRect.bottom, 4);
}

} // namespace
