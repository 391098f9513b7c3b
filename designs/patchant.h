#pragma once

namespace tazu
{

// Menu command.
void patchant();

} // namespace tazu
