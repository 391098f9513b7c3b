// Shared objects loaded at run time from beside the executable, so that a
// run that never needs a feature never maps its libraries.
#pragma once

#include <string>

namespace tazu
{

// The folder of the running executable, with a trailing '/'; empty when it
// cannot be told.
std::string executable_dir();

// Where a module is looked for, in order: <exe dir>/<name>.so as built, then
// <exe dir>/../lib/tazu/<name>.so as installed.
std::string module_path(const std::string& name);

// The address of symbol in the module name (loaded at the first call and
// kept to the end); nullptr when the module or a library it needs cannot be
// loaded, with the loader's reason in *why.
void* module_symbol(const std::string& name, const char* symbol, std::string* why = nullptr);

} // namespace tazu
