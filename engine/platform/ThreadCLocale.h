#pragma once
// The C locale for the calling thread alone, for as long as the object lives, whatever the process's locale is
// switched to meanwhile. SDL sets the process to the user's locale for a moment while it opens the X input
// method; a thread that parses numbers then (the content's JSON, a driver's configuration) keeps the decimal
// point instead of reading "1.5" in a locale with a decimal comma.

#include <clocale>
#include <locale.h>

namespace engine {

class ThreadCLocale {
public:
    ThreadCLocale() : locale_(newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr))) {
        if (locale_) previous_ = uselocale(locale_);
    }
    ~ThreadCLocale() {
        if (!locale_) return;
        uselocale(previous_);
        freelocale(locale_);
    }
    ThreadCLocale(const ThreadCLocale&) = delete;
    ThreadCLocale& operator=(const ThreadCLocale&) = delete;

private:
    locale_t locale_;
    locale_t previous_ = static_cast<locale_t>(nullptr);
};

}  // namespace engine
