// Line editing as a state machine fed one key code at a time, with no I/O
// inside: the rules of the dialogs' prompts and of the buffered standard input.
#pragma once

#include <cstddef>
#include <string>

namespace tazu
{

// What distinguishes one kind of line from another.
struct LineRules {
    // Bytes held at most; the key that finds the line full ends it and is
    // dropped (Backspace and Enter still do their work).
    std::size_t capacity;
    // Enter (13, or Ctrl+J 10) is echoed as a new line and kept as '\n';
    // otherwise it ends the line unechoed and is not kept.
    bool enter_kept;
    // ESC is kept, unechoed, and ends the line; otherwise it is a byte like
    // any other.
    bool esc_ends;
    // A cursor or function key (0 or 0xE0, then its scan code) is dropped
    // whole; otherwise both codes are entered as bytes.
    bool extended_dropped;
    // Control bytes other than tab are echoed as they are; otherwise they are
    // kept unechoed.
    bool controls_echoed;
};

// The dialogs' prompt: at most capacity bytes, every key echoed, Enter ends
// the line unkept, ESC ends it kept, cursor and function keys enter codes.
LineRules prompt_rules(std::size_t capacity);

// A line as a terminal's line discipline gathers it: no limit, Enter echoed
// and kept, ESC kept, cursor and function keys dropped, controls not shown.
LineRules terminal_line_rules();

class LineEditor
{
  public:
    explicit LineEditor(const LineRules& rules) : rules_(rules) {}

    // One key code (0 to 255); what the screen shows for it is appended to
    // echo.  True when the line has ended: further keys are ignored.
    bool feed(int key, std::string& echo);

    bool done() const { return state_ == DONE; }
    // The bytes held so far (the whole line once done).
    const std::string& line() const { return line_; }

  private:
    enum State { TYPING, SCAN_CODE, DONE };
    LineRules rules_;
    State state_ = TYPING;
    std::string line_;
};

} // namespace tazu
