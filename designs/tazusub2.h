#pragma once

namespace tazu
{

// Menu command.
void horn();

} // namespace tazu
