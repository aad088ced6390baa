/*
 * Chooses one language when constructed, has the loader load its table, and then answers texts
 * from that loader. The configured code, or the device's when that is empty, must be known to the
 * meta table before it is loaded. Plain lookups can be masked for debugging, while token lookups
 * cut the text at its delimiters, insert the stored values and then unescape. Token values gather
 * in a member map until the next token lookup empties it, and a member string holds the partly
 * built text during that call.
 */
#include "foundation/i18n/Localization.h"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <utility>

#include "engine/log/Log.h"

namespace Halvorn::I18n {

Localization::Localization(std::shared_ptr<II18nConfiguration> config,
                           std::shared_ptr<ILocalizationLoader> loader,
                           std::function<SystemLanguage()> deviceLanguage)
    : localizationLoader(std::move(loader)),
      configuration(std::move(config)),
      deviceLanguage_(std::move(deviceLanguage)) {
    // The configured code comes from an editable preference: it picks a
    // table only when the meta table lists it; anything else reads "en".
    std::string code = configuration->languageCode();
    if (code.empty()) {
        // Calling an empty std::function throws, so a missing callback counts as an unknown device
        // language.
        const SystemLanguage device = deviceLanguage_ ? deviceLanguage_() : SystemLanguage::Unknown;
        code = configuration->GetLanguageCode(device);
    }
    // This lookup comes before any language table is loaded, so the loader must answer names from
    // the meta table alone.
    if (!localizationLoader->GetLanguageName(code)) {
        engine::Log::Warning("[Localization] The language code '" + code +
                             "' is not listed in the languages table; using '" +
                             configuration->defaultLanguageCode() + "'.");
        code = configuration->defaultLanguageCode();
    }
    languageCode_ = code;
    localizationLoader->LoadLanguage(languageCode_);
}

std::string Localization::languageCode() const {
    return languageCode_;
}

// Token delimiters and escapes stay in the text as written, and stored token values are left for a
// later token lookup.
std::string Localization::Get(const std::string& identifier) {
    std::string value = localizationLoader->GetLanguageValue(identifier);
    return debug_ ? MaskWordCharacters(value) : value;
}

void Localization::SetReplacementToken(const std::string& token, const std::string& replacementValue) {
    tokenReplacements[token] = replacementValue;
}

// Finds the next delimiter not directly preceded by a backslash, or npos. Only one character back
// is examined, and the index > 0 test keeps a delimiter at the very start from reading before the
// text.
std::size_t Localization::IndexOfReplacementTokenDelimiter(const std::string& text,
                                                           std::size_t startIndex) const {
    const char delimiter = configuration->replacementTokenDelimiter();
    std::size_t index = text.find(delimiter, startIndex);
    while (index != std::string::npos && index > 0 && text[index - 1] == '\\') {
        index = text.find(delimiter, index + 1);
    }
    return index;
}

// For "Back to %previous%!" the delimiters are at 8 and 17, so the token is the 8 characters from
// 9, and start moves to 18, leaving "!" for the tail.
std::string Localization::GetWithReplacementTokens(const std::string& identifier) {
    const std::string text = localizationLoader->GetLanguageValue(identifier);
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t open = IndexOfReplacementTokenDelimiter(text, start);
        if (open == std::string::npos)
            break;
        const std::size_t close = IndexOfReplacementTokenDelimiter(text, open + 1);
        // An unpaired delimiter is ordinary text: "50% off" leaves start at 0, and the tail append
        // below copies it whole.
        if (close == std::string::npos)
            break;
        localizedValueBuilder.append(text, start, open - start);
        const auto token = tokenReplacements.find(text.substr(open + 1, close - open - 1));
        // An unknown token adds nothing and its delimiters vanish too. Inserted values are not
        // scanned for further tokens.
        if (token != tokenReplacements.end())
            localizedValueBuilder += token->second;
        start = close + 1;
    }
    tokenReplacements.clear();
    if (start < text.size())
        localizedValueBuilder.append(text, start, std::string::npos);

    // Unescape over the whole result, inserted values included.
    const std::string escaped = configuration->escapedReplacementTokenDelimiter();
    const std::string plain = configuration->replacementTokenDelimiterString();
    std::string result;
    result.reserve(localizedValueBuilder.size());
    for (std::size_t i = 0; i < localizedValueBuilder.size();) {
        // An empty escape would match everywhere and advance i by zero, so the loop would never
        // end without the first test.
        if (!escaped.empty() && localizedValueBuilder.compare(i, escaped.size(), escaped) == 0) {
            result += plain;
            i += escaped.size();
        } else {
            result += localizedValueBuilder[i++];
        }
    }
    // The next call appends to this same member and relies on finding it empty.
    localizedValueBuilder.clear();
    return result;
}

std::string Localization::MaskWordCharacters(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    const int32_t length = static_cast<int32_t>(text.size());
    int32_t i = 0;
    while (i < length) {
        const int32_t begin = i;
        UChar32 c = 0;
        // Moves i past one whole code point; c is negative for malformed UTF-8, whose bytes are
        // then copied unchanged.
        U8_NEXT(bytes, i, length, c);
        bool word = false;
        if (c >= 0) {
            const int8_t type = u_charType(c);
            word = U_MASK(type) &
                   (U_GC_L_MASK | U_GC_MN_MASK | U_GC_MC_MASK | U_GC_ME_MASK | U_GC_ND_MASK | U_GC_PC_MASK);
        }
        if (word) {
            // One star stands for one code point, not one byte, so the two-byte "é" gives a single
            // star.
            out += '*';
        } else {
            out.append(text, static_cast<std::size_t>(begin), static_cast<std::size_t>(i - begin));
        }
    }
    return out;
}

}  // namespace Halvorn::I18n
