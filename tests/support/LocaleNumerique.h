#pragma once
// The C library's numeric locale for one test: set by the constructor, the previous
// one put back by the destructor. The locale that writes one tenth "0,1" is found by
// asking the C library directly, not through the code under test.
#include <clocale>
#include <string>

// The first installed locale whose decimal point is a comma; empty when there is none
// (`make setup` installs every locale).
inline std::string LocaleVirgule()
{
    static const std::string trouvee = [] {
        const std::string avant = std::setlocale(LC_NUMERIC, nullptr);
        std::string nom;
        for (const char* n : {"de_DE.UTF-8", "fr_FR.UTF-8", "de_DE.utf8", "fr_FR.utf8", "de_DE", "fr_FR"}) {
            if (std::setlocale(LC_NUMERIC, n) && std::localeconv()->decimal_point == std::string(",")) {
                nom = n;
                break;
            }
        }
        std::setlocale(LC_NUMERIC, avant.c_str());
        return nom;
    }();
    return trouvee;
}

class LocaleNumerique {
public:
    explicit LocaleNumerique(const std::string& nom) : avant_(std::setlocale(LC_NUMERIC, nullptr))
    {
        ok_ = !nom.empty() && std::setlocale(LC_NUMERIC, nom.c_str()) != nullptr;
    }
    ~LocaleNumerique() { std::setlocale(LC_NUMERIC, avant_.c_str()); }
    LocaleNumerique(const LocaleNumerique&) = delete;
    LocaleNumerique& operator=(const LocaleNumerique&) = delete;

    // False when the locale is not installed: the test should stop there.
    bool Ok() const { return ok_; }

private:
    std::string avant_;
    bool ok_ = false;
};

// For ASSERT_TRUE(...) << kLocaleManquante.
inline const char* const kLocaleManquante =
    "no locale with a decimal comma is installed (make setup installs locales-all)";
