/*
 * Makes a cell for each distinct episode number of the corpus and looks its hits up by label, so
 * an episode without hits still appears with 0. Hits under a label that belongs to no cell count
 * in the total alone.
 */
#include "where_it_occurs.h"

#include <algorithm>
#include <map>

OccurrenceGrid WhereItOccurs(const Corpus& corpus, const SearchCriteria& criteria)
{
    OccurrenceGrid grid;
    std::vector<std::string> numbers = EpisodeNumbers(corpus.storedText);
    std::sort(numbers.begin(), numbers.end());
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());

    std::map<std::string, std::size_t> hits;  // by label
    if (!criteria.empty() && !corpus.storedText.empty()) {
        MatchList matches;
        SearchScenes(corpus, criteria, matches, kNoCap);
        grid.total = matches.labels.size();
        for (const HitCount& count : CountHits(matches, CountBy::Episode))
            hits[count.label] = count.hits;
    }
    for (const std::string& number : numbers) {
        const std::string series = SeriesLabel(number.substr(0, 1));
        // Sorted numbers keep a series in one unbroken run, so comparing with the last row is
        // enough: 101, 105, 210 open "Series 1" and then "Series 2".
        if (grid.rows.empty() || grid.rows.back().series != series)
            grid.rows.push_back({series, {}, 0});
        OccurrenceCell cell{number, std::string(kLabelPrefix) + number, 0};
        if (const auto found = hits.find(cell.label); found != hits.end())
            cell.hits = found->second;
        grid.rows.back().hits += cell.hits;
        grid.most = std::max(grid.most, cell.hits);
        grid.rows.back().cells.push_back(std::move(cell));
    }
    return grid;
}
