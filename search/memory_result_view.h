// A result tree held in memory: the command line prints it, tests and
// benchmarks inspect it.
#pragma once

#include <string>
#include <vector>

#include "search_commands.h"

class CMemoryResultView : public ResultView {
public:
    struct Item {
        std::string text;
        ResultItem parent;  // kNoItem for a top-level item
        bool hasChildren;
    };
    struct Message {
        std::string text;
        std::string caption;
        bool operator==(const Message&) const = default;
    };

    void DeleteAllItems() override { m_items.clear(); m_selected = kNoItem; }
    ResultItem InsertItem(const std::string& text, ResultItem parent) override
    {
        // A parent that names no item (kNoItem among them) is an error, as
        // in the getters: nothing is added.
        if (parent != kRootItem)
            m_items.at(parent - 1).hasChildren = true;
        m_items.push_back({text, parent == kRootItem ? kNoItem : parent, false});
        return m_items.size();
    }
    void EnableViewScript(bool enable) override { m_viewScriptEnabled = enable; }
    ResultItem GetSelectedItem() override { return m_selected; }
    ResultItem GetParentItem(ResultItem item) override { return m_items.at(item - 1).parent; }
    bool ItemHasChildren(ResultItem item) override { return m_items.at(item - 1).hasChildren; }
    std::string GetItemText(ResultItem item) override { return m_items.at(item - 1).text; }
    void ShowMessage(const std::string& text, const std::string& caption) override { m_messages.push_back({text, caption}); }
    void ShowScript(const std::string& text) override { m_scripts.push_back(text); }

    // Item i of Items() has the handle i + 1.
    const std::vector<Item>& Items() const { return m_items; }
    void Select(ResultItem item) { m_selected = item; }
    bool ViewScriptEnabled() const { return m_viewScriptEnabled; }
    const std::vector<Message>& Messages() const { return m_messages; }
    const std::vector<std::string>& Scripts() const { return m_scripts; }

private:
    std::vector<Item> m_items;
    ResultItem m_selected = kNoItem;
    bool m_viewScriptEnabled = false;
    std::vector<Message> m_messages;
    std::vector<std::string> m_scripts;
};
