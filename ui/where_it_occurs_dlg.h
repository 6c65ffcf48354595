// The Where It Occurs window (template 141): every hit of a search as a grid
// of the corpus's episodes, one row per series, each cell shaded by its
// hits. Hovering a cell shows its label and count; a click, or Enter on the
// focused cell (arrow keys move it), opens that episode.
#pragma once

#include "template_dialog.h"
#include "where_it_occurs.h"

#include <functional>
#include <string>

class COccurrenceGridCtrl;

class CWhereItOccursDlg : public CTemplateDialog {
public:
    // `open` shows the episode of a label ("Episode #101").
    using OpenEpisode = std::function<void(const std::string& label)>;

    // `note` follows the summary, as the result list's summary has it.
    CWhereItOccursDlg(OccurrenceGrid grid, const std::string& note, wxWindow* parent, OpenEpisode open);

    COccurrenceGridCtrl* GetGrid() const { return m_gridCtrl; }
    wxString GetSummary() const;

private:
    COccurrenceGridCtrl* m_gridCtrl = nullptr;
};

// The grid itself, drawn with wx's own drawing.
class COccurrenceGridCtrl : public wxWindow {
public:
    COccurrenceGridCtrl(wxWindow* parent, int id, const wxRect& rect, OccurrenceGrid grid,
                        CWhereItOccursDlg::OpenEpisode open);

    bool AcceptsFocus() const override { return true; }

    const OccurrenceGrid& GetOccurrences() const { return m_grid; }
    // The cell under a point of the window, or nullptr.
    const OccurrenceCell* CellAt(const wxPoint& point) const;
    // Where a cell is drawn.
    wxRect CellRect(std::size_t row, std::size_t column) const;
    const OccurrenceCell* GetFocusedCell() const;
    // What hovering over `cell` shows: "Episode #101: 3 hits".
    static wxString Describe(const OccurrenceCell& cell);

private:
    void OnPaint(wxPaintEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnMotion(wxMouseEvent& event);
    void OnLeave(wxMouseEvent& event);
    void OnLeftDown(wxMouseEvent& event);
    void OnKeyDown(wxKeyEvent& event);
    void OnFocus(wxFocusEvent& event);
    void LayOutCells();
    bool Locate(const wxPoint& point, std::size_t& row, std::size_t& column) const;
    void Open(std::size_t row, std::size_t column);

    OccurrenceGrid m_grid;
    CWhereItOccursDlg::OpenEpisode m_open;
    std::size_t m_columns = 1;   // the longest row's cells
    int m_cellWidth = 1;
    int m_cellHeight = 1;
    int m_countWidth = 0;        // the column of each row's count
    std::size_t m_focusRow = 0, m_focusColumn = 0;
    std::size_t m_hoverRow = static_cast<std::size_t>(-1), m_hoverColumn = 0;
};
