// A result view that only counts what the tree would receive, so that a
// benchmark times the search or the fill and not a container of its own.
#pragma once

#include <benchmark/benchmark.h>

#include <cstddef>
#include <string>

#include "search_commands.h"

class CountingResultView final : public ResultView {
public:
    std::size_t items = 0;
    void DeleteAllItems() override { items = 0; }
    ResultItem InsertItem(const std::string& text, ResultItem) override
    {
        benchmark::DoNotOptimize(text.data());
        return ++items;
    }
    void EnableViewScript(bool) override {}
    ResultItem GetSelectedItem() override { return kNoItem; }
    ResultItem GetParentItem(ResultItem) override { return kNoItem; }
    bool ItemHasChildren(ResultItem) override { return false; }
    std::string GetItemText(ResultItem) override { return {}; }
    void ShowMessage(const std::string&, const std::string&) override {}
    void ShowScript(const std::string&) override {}
};
