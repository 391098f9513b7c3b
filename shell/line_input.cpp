// The dialogs' line input: the prompt's line editor into a NUL-ended line.
#include "shell/line_input.h"

#include "platform/platform.h"

#include <cstring>

namespace tazu
{

int s_input(char* ptr, int buffer_size)
{
    std::size_t capacity = buffer_size > 1 ? static_cast<std::size_t>(buffer_size - 1) : 0;
    std::string line = read_line(prompt_rules(capacity));
    std::memcpy(ptr, line.data(), line.size());
    ptr[line.size()] = 0;
    return static_cast<int>(line.size());
}

Line get_line(int size)
{
    Line l;
    l.length = s_input(l.text, size);
    return l;
}

} // namespace tazu
