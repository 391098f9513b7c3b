#pragma once

namespace tazu
{

// Menu command.
void offset();

} // namespace tazu
