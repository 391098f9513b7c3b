#pragma once

namespace tazu
{

// Menu command.
void dish();

} // namespace tazu
