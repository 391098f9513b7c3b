// The builder's check hung on the dialogs: its page after every printed
// report's drawings, and with `tazu --check` its lines on the screen.
#pragma once

namespace tazu
{

// Installs the handlers; on_screen: also after each design's screen report.
void install_check_hooks(bool on_screen);

} // namespace tazu
