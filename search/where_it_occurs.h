// Where a search's hits lie: every hit counted per episode, the episodes of
// the corpus grouped into one row per series, for the grid that shows them.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "search.h"

struct OccurrenceCell {
    std::string number;  // "101"
    std::string label;   // "Episode #101", as View Script takes it
    std::size_t hits = 0;
};

struct OccurrenceRow {
    std::string series;  // "Series 1"
    std::vector<OccurrenceCell> cells;  // in ascending number
    std::size_t hits = 0;
};

struct OccurrenceGrid {
    std::vector<OccurrenceRow> rows;  // in ascending series
    std::size_t total = 0;            // every hit, also any without an episode
    std::size_t most = 0;             // the most hits of one cell
};

// Runs the search without a cap and counts its hits into a cell for each
// episode that `corpus` holds.
OccurrenceGrid WhereItOccurs(const Corpus& corpus, const SearchCriteria& criteria);
