#include "shell/line_input.h"

#include "platform/platform.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace tazu
{

double PI;

const char* const MSG_NOT_POSITIVE = "\n*** 0 より大きな値を入れて下さい。***";
const char* const MSG_NEGATIVE = "\n*** 0 以上の値を入れて下さい。***";

namespace
{

bool is_blank(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

bool is_digit(char c)
{
    return c >= '0' && c <= '9';
}

} // namespace

int s_input(char* ptr, int buffer_size)
{
    std::size_t capacity = buffer_size > 1 ? static_cast<std::size_t>(buffer_size - 1) : 0;
    std::string line = read_line(prompt_rules(capacity));
    std::memcpy(ptr, line.data(), line.size());
    ptr[line.size()] = 0;
    return static_cast<int>(line.size());
}

void input_double(const char* comment, double* data, double* default_data)
{
    char buffer[100];
    con_printf("%s", comment);
    int ret = s_input(buffer, 100);
    if (ret != 0) {
        *data = str_to_double(buffer);
        *default_data = *data;
    } else {
        *data = *default_data;
        con_printf("%.2lf", *data);
    }
}

bool above_zero(double v)
{
    return v > 0;
}

void input_double_checked(const char* comment, double* data, double* default_data,
                          bool (*ok)(double), const char* message)
{
    for (;;) {
        double trial = *default_data;
        input_double(comment, data, &trial);
        if (ok(*data)) {
            *default_data = trial;
            return;
        }
        con_printf("%s", message);
    }
}

void input_char(const char* comment, char* data, char* default_data, int count)
{
    char buffer[100];
    con_printf("%s", comment);
    int ret = s_input(buffer, count + 1);
    if (ret != 0) {
        std::strcpy(data, buffer);
        std::strcpy(default_data, buffer);
    } else {
        std::strcpy(data, default_data);
        con_printf("%s", data);
    }
}

int sgn(double i)
{
    if (i < 0)
        return -1;
    if (i > 0)
        return 1;
    return 0;
}

double str_to_double(const char* s)
{
    const char* p = s;
    while (is_blank(*p))
        p++;
    const char* start = p;
    if (*p == '+' || *p == '-')
        p++;
    bool digits = false;
    while (is_digit(*p)) {
        p++;
        digits = true;
    }
    if (*p == '.') {
        p++;
        while (is_digit(*p)) {
            p++;
            digits = true;
        }
    }
    if (!digits)
        return 0.0;
    if (*p == 'e' || *p == 'E') {
        const char* q = p + 1;
        if (*q == '+' || *q == '-')
            q++;
        if (is_digit(*q)) {
            while (is_digit(*q))
                q++;
            p = q;
        }
    }
    char text[128];
    std::size_t n = static_cast<std::size_t>(p - start);
    if (n >= sizeof text)
        n = sizeof text - 1;
    std::memcpy(text, start, n);
    text[n] = 0;
    double v = std::strtod(text, nullptr);
    return std::isfinite(v) ? v : 0.0;
}

int str_to_int(const char* s)
{
    const char* p = s;
    while (is_blank(*p))
        p++;
    bool negative = false;
    if (*p == '+' || *p == '-')
        negative = *p++ == '-';
    long long v = 0;
    while (is_digit(*p)) {
        if (v <= static_cast<long long>(INT_MAX) + 1)
            v = v * 10 + (*p - '0');
        p++;
    }
    if (negative)
        v = -v;
    if (v > INT_MAX)
        return INT_MAX;
    if (v < INT_MIN)
        return INT_MIN;
    return static_cast<int>(v);
}

int SchWvNo(WAVEGUIDE* ptr, double f)
{
    for (int i = 0; const_w[i].No != -1; i++) {
        if (const_w[i].l_f <= f && f <= const_w[i].h_f) {
            *ptr = const_w[i];
            return 0;
        }
    }
    return -1;
}

int SchWvF(WAVEGUIDE* ptr, int N)
{
    for (int i = 0; const_w[i].No != -1; i++) {
        if (const_w[i].No == N) {
            *ptr = const_w[i];
            return 0;
        }
    }
    return -1;
}

void w_guide_out()
{
    for (int i = 0; const_w[i].No != -1; i++) {
        con_printf("\nWRJ #%4d", const_w[i].No);
        con_printf("      F = %5.2lf  から %5.2lfGHz", const_w[i].l_f, const_w[i].h_f);
    }
}

int SchFeHn(FEEDHORN* ptr, double fd_data)
{
    for (int i = 0; const_f[i].fd != -1; i++) {
        if (const_f[i].fd < fd_data)
            continue;
        if (const_f[i].fd == fd_data) {
            *ptr = const_f[i];
            return 0;
        }
        // Below the first row there is no lower neighbour to interpolate from.
        if (i == 0)
            return -1;
        FEEDHORN wk1 = const_f[i - 1];
        FEEDHORN wk2 = const_f[i];
        double w1 = wk2.fd - wk1.fd;
        double w0 = (fd_data - wk1.fd) / w1;
        FEEDHORN result;
        result.h_x = (wk2.h_x - wk1.h_x) * w0 + wk1.h_x;
        result.h_y = (wk2.h_y - wk1.h_y) * w0 + wk1.h_y;
        result.fd = fd_data;
        *ptr = result;
        return 0;
    }
    return -1;
}

} // namespace tazu
