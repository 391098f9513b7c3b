// The line editor's state machine: keys in, the line and its echo out.
#include "platform/line_editor.h"

#include "platform/keys.h"

namespace tazu
{

namespace
{

constexpr int TAB = 9;

} // namespace

LineRules prompt_rules(std::size_t capacity)
{
    return {capacity, false, true, false, true};
}

LineRules terminal_line_rules()
{
    return {std::string::npos, true, false, true, false};
}

bool LineEditor::feed(int key, std::string& echo)
{
    key &= 0xFF;
    switch (state_) {
    case DONE:
        return true;
    case SCAN_CODE:
        state_ = TYPING; // the scan code goes with its prefix
        return false;
    case TYPING:
        break;
    }
    if (key == KEY_BACKSPACE) {
        if (!line_.empty()) {
            line_.pop_back();
            echo += "\b \b";
        }
        return false;
    }
    if (key == KEY_ENTER || key == KEY_CTRL_J) {
        if (rules_.enter_kept) {
            line_.push_back('\n');
            echo.push_back('\n');
        }
        state_ = DONE;
        return true;
    }
    if (rules_.extended_dropped && (key == KEY_PREFIX || key == KEY_PREFIX_E0)) {
        state_ = SCAN_CODE;
        return false;
    }
    if (line_.size() >= rules_.capacity) {
        state_ = DONE;
        return true;
    }
    line_.push_back(static_cast<char>(key));
    if (rules_.esc_ends && key == KEY_ESC) {
        state_ = DONE;
        return true;
    }
    if (rules_.controls_echoed || key >= 0x20 || key == TAB)
        echo.push_back(static_cast<char>(key));
    return false;
}

} // namespace tazu
