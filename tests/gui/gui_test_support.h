// Shared pieces of the GUI tests: modal-dialog expectations that pin texts to
// the letter, small fixtures, and ways to drive the dialogs' event tables.
#pragma once

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/msgdlg.h>

#include "resources.h"
#include "wx_testing.h"

class CScriptDbDlg;
typedef struct _GtkWidget GtkWidget;
class CResultTreeCtrl;

// Texts of the program's boxes (UTF-8), with their button and icon styles.
inline constexpr long kErrorBox = wxOK | wxICON_ERROR;
inline constexpr long kQuestionBox = wxYES_NO | wxICON_QUESTION;
inline constexpr char kNoCriteriaText[] = "Please enter search criteria.";
inline constexpr char kLoadErrorText[] = "Error loading the database resource.";
inline constexpr char kSelectScriptText[] = "Please select a script to view.";
inline constexpr char kExitText[] = "Do you wish to exit the Tarvoni Database?";
inline constexpr char kSoundText[] =
    "Whoa! You don't have a sound card.\nThis would be more enjoyable if you had one.";

// A dialog of class T; `check` looks at it (it is never shown) and the
// expectation answers `answer`.
template <class T>
class ExpectDialog : public wxExpectModalBase<T, ExpectDialog<T>> {
public:
    explicit ExpectDialog(std::function<void(T&)> check = {}, int answer = 1)
        : m_check(std::move(check)), m_answer(answer)
    {
    }

protected:
    int OnInvoked(T* dialog) const override
    {
        if (m_check)
            m_check(*dialog);
        return m_answer;
    }

private:
    std::function<void(T&)> m_check;
    int m_answer;
};

// ---- Fixtures ------------------------------------------------------------------

// A corpus in the resource format, built from episodes: a header line, then
// the body's lines. Bodies carry no trailing line end.
struct FixtureEpisode {
    std::string number;  // three characters
    std::string body;    // Windows-1252, CR LF between lines
};
std::string BuildCorpus(const std::vector<FixtureEpisode>& episodes);

// Replaces the built-in resources while alive: the corpus becomes `corpus`
// (or goes missing when `present` is false); the click sound stays.
class FixtureResources {
public:
    explicit FixtureResources(std::string corpus, bool present = true);

private:
    std::string m_corpus;
    std::vector<ResourceEntry> m_table;
    CScopedResourceOverride m_override;
};

// The small corpus most tests search.
const std::vector<FixtureEpisode>& SmallEpisodes();

// ---- Driving the dialogs ---------------------------------------------------------

// A click on button `id`, through the window's event table.
void ClickButton(wxWindow& dialog, int id);
// A user click on check box `id`: it toggles, then notifies.
void ClickCheckBox(wxWindow& dialog, int id);
// A click on picture `id`.
void ClickPicture(wxWindow& dialog, int id);
// Esc pressed in `window`.
void PressEscape(wxWindow& window);
// Types the characters of `text` (UTF-8) into the focused-to-be `window`, one key event each.
void TypeChars(wxWindow& window, const std::string& text);
// A key pressed in a GTK window, as the X server delivers it to the window:
// the window hands it to its focus widget, and wx's key handling and
// accelerators take it there.
void SendKey(GtkWidget* widget, unsigned keyval, unsigned gdkModifiers = 0);
// The same for the focus of a wx window, followed by a yield.
void PressKey(wxWindow& window, unsigned keyval, unsigned gdkModifiers = 0);
// A double-click at the bottom right of the tree, on empty space.
void DoubleClickTree(CResultTreeCtrl& tree);

// Puts `text` (UTF-8) into the edit box `id` as its value, without a change
// event and without searching. Throws when `id` is no edit box.
void SetText(wxWindow& dialog, int id, const std::string& text);

// The tree as labels and their children.
struct TreeNode {
    std::string text;
    std::vector<std::string> children;
    bool operator==(const TreeNode&) const = default;
};
std::vector<TreeNode> TreeContents(CResultTreeCtrl& tree);
// What the core's FillResultTree makes of a search of `corpus` for `form`.
std::vector<TreeNode> ExpectedTree(const std::string& corpus, const struct SearchFormState& form);

// Runs `whileOpen` once `dialog` is up in its modal run (after its first
// focus has settled) and returns what ShowModal returned. `whileOpen` must end
// the run; if it throws, the run is ended and the exception passed on.
int RunModal(wxDialog& dialog, const std::function<void()>& whileOpen);

// Lets pending events run until `done` holds or `seconds` pass; whether it held.
bool YieldUntil(const std::function<bool()>& done, double seconds = 5.0);

// While alive, the program's own dialogs may run for real (a test drives
// them); message boxes are still answered by the hooks or fail the test.
class ScopedRealModal {
public:
    ScopedRealModal();
    ~ScopedRealModal();
    ScopedRealModal(const ScopedRealModal&) = delete;
    ScopedRealModal& operator=(const ScopedRealModal&) = delete;
    static bool Active();
};

// While alive, message boxes run for real as well: no expectation answers
// them, and the test itself must close them on screen.
class ScopedRealMessageBoxes {
public:
    ScopedRealMessageBoxes();
    ~ScopedRealMessageBoxes();
    ScopedRealMessageBoxes(const ScopedRealMessageBoxes&) = delete;
    ScopedRealMessageBoxes& operator=(const ScopedRealMessageBoxes&) = delete;
    static bool Active();
};

// UTF-8 of a wx string.
inline std::string Utf8(const wxString& s)
{
    return s.utf8_string();
}

// Warnings and criticals GLib and GTK logged since the program started.
std::vector<std::string> GtkWarnings();
