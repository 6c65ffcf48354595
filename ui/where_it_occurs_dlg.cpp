/*
 * Sums up a grid of search hits in a dialog, then moves the grid into a custom-drawn window that
 * takes the place of a template control. That window derives one cell size from its client area,
 * and painting and hit testing both rely on it, so it is renewed before a resized window is
 * repainted. Mouse and key handlers change the hover and focus positions, kept as row and column
 * indices, and ask for a repaint. Clicks and keys both open an episode through one callback, which
 * gets the cell's label.
 */
#include "where_it_occurs_dlg.h"

#include "resource_ids.h"
#include "ui_texts.h"
#include "wx_text.h"

#include <wx/dcbuffer.h>
#include <wx/settings.h>
#include <wx/stattext.h>

#include <algorithm>

namespace {

// Stands for no row: as the largest index it matches no row that is drawn, so the hover needs no
// flag of its own.
constexpr std::size_t kNone = static_cast<std::size_t>(-1);

// White for no hits, through to a deep harbour blue for the most.
wxColour Shade(std::size_t hits, std::size_t most)
{
    // Also keeps a zero `most` out of the division below.
    if (hits == 0 || most == 0)
        return wxColour(246, 246, 246);
    // Starting at 0.2 makes even a single hit stand out from an empty cell. With most = 10, 5 hits
    // give t = 0.6, and red becomes 225 - 207 * 0.6 = 100.8, cut to 100.
    const double t = 0.2 + 0.8 * static_cast<double>(hits) / static_cast<double>(most);
    auto mix = [t](int from, int to) { return static_cast<unsigned char>(from + (to - from) * t); };
    return wxColour(mix(225, 18), mix(236, 62), mix(250, 128));
}

// Tells where the shade is deep enough to need white text: with most = 10, 6 hits are dark and 5
// are not.
bool Dark(std::size_t hits, std::size_t most)
{
    return most > 0 && hits * 2 > most;
}

} // namespace

CWhereItOccursDlg::CWhereItOccursDlg(OccurrenceGrid grid, const std::string& note, wxWindow* parent,
                                     OpenEpisode open)
    : CTemplateDialog(IDD_WHERE_IT_OCCURS, parent)
{
    // Without a window there are no controls to fill; m_gridCtrl stays nullptr, and so GetGrid
    // returns that.
    if (!GetHandle())
        return;
    // Counted here because the grid is moved into the control further down.
    std::size_t episodes = 0, withHits = 0;
    for (const OccurrenceRow& row : grid.rows) {
        episodes += row.cells.size();
        for (const OccurrenceCell& cell : row.cells)
            withHits += cell.hits > 0;
    }
    RequiredControl<wxStaticText>(IDC_WHERE_SUMMARY)
        ->SetLabel(EveryHitSummary(grid.total, withHits, episodes) +
                   FromCp1252(note));
    // The template's placeholder gives the grid its place and its turn in the tab order.
    wxWindow* placeholder = RequiredControl<wxWindow>(IDC_WHERE_GRID);
    // The placeholder must live until its rectangle is read and the new control is placed after it
    // in the tab order.
    const wxRect rect = placeholder->GetRect();
    m_gridCtrl = new COccurrenceGridCtrl(this, IDC_WHERE_GRID, rect, std::move(grid), std::move(open));
    m_gridCtrl->MoveAfterInTabOrder(placeholder);
    placeholder->Destroy();
}

wxString CWhereItOccursDlg::GetSummary() const
{
    return RequiredControl<wxStaticText>(IDC_WHERE_SUMMARY)->GetLabel();
}

COccurrenceGridCtrl::COccurrenceGridCtrl(wxWindow* parent, int id, const wxRect& rect, OccurrenceGrid grid,
                                         CWhereItOccursDlg::OpenEpisode open)
    : wxWindow(parent, id, rect.GetPosition(), rect.GetSize(), wxWANTS_CHARS | wxBORDER_SIMPLE | wxFULL_REPAINT_ON_RESIZE),
      m_grid(std::move(grid)),
      m_open(std::move(open))
{
    // wxAutoBufferedPaintDC needs this style; OnPaint clears the whole background itself.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    SetFont(parent->GetFont());
    // m_columns starts at 1, so an empty grid still gives LayOutCells a divisor. This and the font
    // must be set before it runs.
    for (const OccurrenceRow& row : m_grid.rows)
        m_columns = std::max(m_columns, row.cells.size());
    LayOutCells();
    Bind(wxEVT_PAINT, &COccurrenceGridCtrl::OnPaint, this);
    Bind(wxEVT_SIZE, &COccurrenceGridCtrl::OnSize, this);
    Bind(wxEVT_MOTION, &COccurrenceGridCtrl::OnMotion, this);
    Bind(wxEVT_LEAVE_WINDOW, &COccurrenceGridCtrl::OnLeave, this);
    Bind(wxEVT_LEFT_DOWN, &COccurrenceGridCtrl::OnLeftDown, this);
    Bind(wxEVT_KEY_DOWN, &COccurrenceGridCtrl::OnKeyDown, this);
    // Gaining and losing the focus share a handler, as either one only changes whether the dotted
    // frame is drawn.
    Bind(wxEVT_SET_FOCUS, &COccurrenceGridCtrl::OnFocus, this);
    Bind(wxEVT_KILL_FOCUS, &COccurrenceGridCtrl::OnFocus, this);
}

// Reserves the widest row count plus two characters on the right and shares the remaining width
// equally among the columns.
void COccurrenceGridCtrl::LayOutCells()
{
    const wxSize client = GetClientSize();
    wxClientDC dc(this);
    dc.SetFont(GetFont());
    m_countWidth = 0;
    for (const OccurrenceRow& row : m_grid.rows)
        m_countWidth = std::max(m_countWidth, dc.GetTextExtent(FromCp1252(row.series) + ": " + HitsText(row.hits)).x);
    m_countWidth += dc.GetCharWidth() * 2;
    const int lines = static_cast<int>(m_grid.rows.size()) + 1;  // and the total's
    // The minimum of 1 lets Locate divide by the sizes however small the window gets. A client
    // width of 620, a count width of 120 and 12 columns give 41 pixels each, with 8 left over.
    m_cellWidth = std::max(1, (client.x - m_countWidth) / static_cast<int>(m_columns));
    m_cellHeight = std::max(1, client.y / lines);
}

// The indices are not checked: a column beyond a short row still gets a rectangle.
wxRect COccurrenceGridCtrl::CellRect(std::size_t row, std::size_t column) const
{
    return wxRect(static_cast<int>(column) * m_cellWidth, static_cast<int>(row) * m_cellHeight, m_cellWidth,
                  m_cellHeight);
}

// Reverses CellRect by division: with cells of 40 by 20, the point (95, 45) is column 2, row 2.
// When it returns false, the indices may be out of range and must not be used.
bool COccurrenceGridCtrl::Locate(const wxPoint& point, std::size_t& row, std::size_t& column) const
{
    // Integer division rounds toward zero, so x = -5 would otherwise count as column 0.
    if (point.x < 0 || point.y < 0)
        return false;
    row = static_cast<std::size_t>(point.y / m_cellHeight);
    column = static_cast<std::size_t>(point.x / m_cellWidth);
    return row < m_grid.rows.size() && column < m_grid.rows[row].cells.size();
}

// The pointer leads into m_grid, so it must not outlive this window.
const OccurrenceCell* COccurrenceGridCtrl::CellAt(const wxPoint& point) const
{
    std::size_t row = 0, column = 0;
    return Locate(point, row, column) ? &m_grid.rows[row].cells[column] : nullptr;
}

// The focus starts at 0, 0 even in an empty grid, hence the range check.
const OccurrenceCell* COccurrenceGridCtrl::GetFocusedCell() const
{
    if (m_focusRow >= m_grid.rows.size() || m_focusColumn >= m_grid.rows[m_focusRow].cells.size())
        return nullptr;
    return &m_grid.rows[m_focusRow].cells[m_focusColumn];
}

wxString COccurrenceGridCtrl::Describe(const OccurrenceCell& cell)
{
    return FromCp1252(cell.label) + ": " + HitsText(cell.hits);
}

void COccurrenceGridCtrl::OnPaint(wxPaintEvent&)
{
    wxAutoBufferedPaintDC dc(this);
    dc.SetBackground(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW)));
    dc.Clear();
    dc.SetFont(GetFont());
    const wxColour grid(190, 190, 190);
    for (std::size_t r = 0; r < m_grid.rows.size(); ++r) {
        const OccurrenceRow& row = m_grid.rows[r];
        for (std::size_t c = 0; c < row.cells.size(); ++c) {
            const OccurrenceCell& cell = row.cells[c];
            const wxRect rect = CellRect(r, c);
            dc.SetPen(wxPen(grid));
            dc.SetBrush(wxBrush(Shade(cell.hits, m_grid.most)));
            dc.DrawRectangle(rect);
            dc.SetTextForeground(Dark(cell.hits, m_grid.most) ? *wxWHITE
                                 : cell.hits == 0             ? wxColour(150, 150, 150)
                                                              : *wxBLACK);
            const wxString number = FromCp1252(cell.number);
            const wxSize extent = dc.GetTextExtent(number);
            dc.DrawText(number, rect.x + (rect.width - extent.x) / 2, rect.y + (rect.height - extent.y) / 2);
            // Pulled in by one pixel to keep the thick pen inside the cell, where neighbours drawn
            // later do not paint over it.
            if (r == m_hoverRow && c == m_hoverColumn) {
                dc.SetPen(wxPen(wxColour(230, 140, 20), 2));
                dc.SetBrush(*wxTRANSPARENT_BRUSH);
                dc.DrawRectangle(wxRect(rect).Deflate(1));
            }
            // Lies further in than the hover frame, so one cell can show both.
            if (HasFocus() && r == m_focusRow && c == m_focusColumn) {
                dc.SetPen(wxPen(Dark(cell.hits, m_grid.most) ? *wxWHITE : *wxBLACK, 1, wxPENSTYLE_DOT));
                dc.SetBrush(*wxTRANSPARENT_BRUSH);
                dc.DrawRectangle(wxRect(rect).Deflate(3));
            }
        }
        dc.SetTextForeground(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT));
        const wxString count = FromCp1252(row.series) + ": " + HitsText(row.hits);
        const int y = static_cast<int>(r) * m_cellHeight + (m_cellHeight - dc.GetCharHeight()) / 2;
        // Starts after the widest row's last column, so the counts line up beside shorter rows
        // too.
        dc.DrawText(count, static_cast<int>(m_columns) * m_cellWidth + dc.GetCharWidth(), y);
    }
    const wxString total = kTotalPrefix + HitsText(m_grid.total);
    // Uses the extra line that LayOutCells adds below the last row.
    const int y = static_cast<int>(m_grid.rows.size()) * m_cellHeight + (m_cellHeight - dc.GetCharHeight()) / 2;
    dc.DrawText(total, static_cast<int>(m_columns) * m_cellWidth + dc.GetCharWidth(), y);
}

void COccurrenceGridCtrl::OnSize(wxSizeEvent& event)
{
    LayOutCells();
    Refresh();
    event.Skip();
}

void COccurrenceGridCtrl::OnMotion(wxMouseEvent& event)
{
    std::size_t row = 0, column = 0;
    const bool over = Locate(event.GetPosition(), row, column);
    // Locate may have found a real row but a column past its end; kNone makes all points off the
    // cells alike.
    if (!over)
        row = kNone;
    // Acts only when the pointer enters another cell, not on every move. Off the cells the column
    // means nothing, so it is not compared.
    if (row != m_hoverRow || (over && column != m_hoverColumn)) {
        m_hoverRow = row;
        m_hoverColumn = column;
        if (over)
            SetToolTip(Describe(m_grid.rows[row].cells[column]));
        else
            UnsetToolTip();
        Refresh();
    }
    event.Skip();
}

void COccurrenceGridCtrl::OnLeave(wxMouseEvent& event)
{
    // The column can stay as it is, because painting tests the row as well.
    m_hoverRow = kNone;
    Refresh();
    event.Skip();
}

void COccurrenceGridCtrl::OnLeftDown(wxMouseEvent& event)
{
    SetFocus();
    std::size_t row = 0, column = 0;
    if (Locate(event.GetPosition(), row, column)) {
        m_focusRow = row;
        m_focusColumn = column;
        Refresh();
        // Comes last, so the focus has already moved when the callback runs.
        Open(row, column);
    }
}

// The indices must be valid: callers check them with Locate or GetFocusedCell. An empty callback
// makes this do nothing.
void COccurrenceGridCtrl::Open(std::size_t row, std::size_t column)
{
    if (m_open)
        m_open(m_grid.rows[row].cells[column].label);
}

void COccurrenceGridCtrl::OnKeyDown(wxKeyEvent& event)
{
    // The row arithmetic below needs at least one row: size() - 1 would wrap around at zero.
    if (m_grid.rows.empty()) {
        event.Skip();
        return;
    }
    std::size_t row = m_focusRow, column = m_focusColumn;
    switch (event.GetKeyCode()) {
    case WXK_LEFT:
        column = column > 0 ? column - 1 : 0;
        break;
    case WXK_RIGHT:
        // May step one past the end, as End does below; the clamp after the switch brings it back.
        ++column;
        break;
    case WXK_UP:
        row = row > 0 ? row - 1 : 0;
        break;
    case WXK_DOWN:
        row = std::min(row + 1, m_grid.rows.size() - 1);
        break;
    case WXK_HOME:
        column = 0;
        break;
    case WXK_END:
        column = m_grid.rows[row].cells.size();
        break;
    case WXK_RETURN:
    case WXK_NUMPAD_ENTER:
    case WXK_SPACE:
        if (GetFocusedCell())
            Open(m_focusRow, m_focusColumn);
        return;
    default:
        event.Skip();  // Tab, Esc: the dialog's
        return;
    }
    // A shorter row keeps the focus on its last cell.
    if (!m_grid.rows[row].cells.empty())
        column = std::min(column, m_grid.rows[row].cells.size() - 1);
    // Moving down from column 9 to a row of 6 cells stores column 5, and moving up again stays at
    // 5. An empty row leaves the column alone, and GetFocusedCell then gives nullptr.
    m_focusRow = row;
    m_focusColumn = column;
    if (const OccurrenceCell* cell = GetFocusedCell())
        SetToolTip(Describe(*cell));
    Refresh();
}

void COccurrenceGridCtrl::OnFocus(wxFocusEvent& event)
{
    Refresh();
    event.Skip();
}
