#pragma once

namespace tazu
{

// Menu command.
void casseg();

} // namespace tazu
