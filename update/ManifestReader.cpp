/*
 * Parses the update manifest. A top-level object with "schema", "downloadHost" and "plugins" is
 * read, and inside "plugins" only the first member whose key equals the product name is decoded
 * into the ZYQUpdateManifest. Each level is a readObject call with a lambda, and ManifestState
 * carries the caller's inputs and the schema and product flags through the nested lambdas. Unknown
 * keys are skipped at level 1. Verdicts are reached in this order: malformed input, a wrong
 * schema, then product presence.
 */
#include "update/UpdateManifest.h"

#include "update/ManifestJson.h"

#include <cstring>

using ManifestJson::consume;
using ManifestJson::Cursor;
using ManifestJson::readJsonInt;
using ManifestJson::readJsonString;
using ManifestJson::readObject;
using ManifestJson::skipJsonValue;
using ManifestJson::skipWhitespace;

namespace {

// The element count saturates at this value, so a very long array cannot overflow the counter and
// still ends up outside 2 to 3.
constexpr int32_t kMaxArrayCount = 1000;

bool readJsonIntArray(Cursor& c, ZYQOsRequirement* requirement) {
    int32_t values[3] = {0, 0, 0};
    int32_t count = 0;
    if (!consume(c, '[')) {
        return false;
    }
    skipWhitespace(c);
    if (!consume(c, ']')) {
        for (;;) {
            skipWhitespace(c);
            int32_t value;
            if (!readJsonInt(c, &value)) {
                return false;
            }
            // Only the first three values are kept; later elements are still read and must be
            // integers.
            if (count < 3) {
                values[count] = value;
            }
            if (count < kMaxArrayCount) {
                ++count;
            }
            skipWhitespace(c);
            if (consume(c, ']')) {
                break;
            }
            if (!consume(c, ',')) {
                return false;
            }
        }
    }
    *requirement = ZYQOsRequirement{};
    if (count == 2 || count == 3) {
        requirement->present = true;
        requirement->count = count;
        std::memcpy(requirement->values, values, sizeof values);
    }
    return true;
}

bool readMinOsObject(Cursor& c, ZYQUpdateManifest* out) {
    // The order of the names gives each one's slot in minOs. A repeated key overwrites the earlier
    // slot, because readJsonIntArray resets it.
    static const char* const kNames[kOsRequirementCount] = {"macIntel", "macArm", "win", "winArm"};
    return readObject(c, [out](const char* key, Cursor& value) {
        for (int i = 0; i < kOsRequirementCount; ++i) {
            if (std::strcmp(key, kNames[i]) == 0) {
                return readJsonIntArray(value, &out->minOs[i]);
            }
        }
        return skipJsonValue(value, 1);
    });
}

bool readProductEntry(Cursor& c, ZYQUpdateManifest* out) {
    // valid is set only when major, minor and revision all appeared and the whole object was read;
    // the other keys are optional.
    bool seenMajor = false;
    bool seenMinor = false;
    bool seenRevision = false;
    const bool read = readObject(c, [&](const char* key, Cursor& value) {
        if (std::strcmp(key, "major") == 0) {
            seenMajor = true;
            return readJsonInt(value, &out->major);
        }
        if (std::strcmp(key, "minor") == 0) {
            seenMinor = true;
            return readJsonInt(value, &out->minor);
        }
        if (std::strcmp(key, "revision") == 0) {
            seenRevision = true;
            return readJsonInt(value, &out->revision);
        }
        if (std::strcmp(key, "buildDate") == 0) {
            return readJsonInt(value, &out->buildDate);
        }
        if (std::strcmp(key, "infoType") == 0) {
            return readJsonInt(value, &out->infoType);
        }
        if (std::strcmp(key, "summary") == 0) {
            // A text that is too long is cut to its buffer, and the rest of the string is still
            // checked.
            return readJsonString(value, out->summary, sizeof out->summary);
        }
        if (std::strcmp(key, "changelog") == 0) {
            return readJsonString(value, out->changelog, sizeof out->changelog);
        }
        if (std::strcmp(key, "info") == 0) {
            return readJsonString(value, out->info, sizeof out->info);
        }
        if (std::strcmp(key, "info2") == 0) {
            return readJsonString(value, out->info2, sizeof out->info2);
        }
        if (std::strcmp(key, "minOS") == 0) {
            return readMinOsObject(value, out);
        }
        return skipJsonValue(value, 1);
    });
    if (read && seenMajor && seenMinor && seenRevision) {
        out->valid = true;
    }
    return read;
}

// productName and out come from the caller; the schema and product flags start false.
struct ManifestState {
    const char* productName;
    ZYQUpdateManifest* out;
    bool schemaSeen = false;
    int32_t schema = 0;
    bool productFound = false;
};

bool readPluginsObject(Cursor& c, ManifestState& state) {
    return readObject(c, [&state](const char* key, Cursor& value) {
        // Only the first member with the product's key is decoded; any later duplicate is skipped.
        if (!state.productFound && std::strcmp(key, state.productName) == 0) {
            state.productFound = true;
            return readProductEntry(value, state.out);
        }
        return skipJsonValue(value, 1);
    });
}

bool readTopLevelObject(Cursor& c, ManifestState& state) {
    return readObject(c, [&state](const char* key, Cursor& value) {
        if (std::strcmp(key, "schema") == 0) {
            state.schemaSeen = true;
            // A repeated "schema" overwrites the earlier value, so the last one counts.
            return readJsonInt(value, &state.schema);
        }
        if (std::strcmp(key, "downloadHost") == 0) {
            return readJsonString(value, state.out->downloadHost, sizeof state.out->downloadHost);
        }
        if (std::strcmp(key, "plugins") == 0) {
            return readPluginsObject(value, state);
        }
        return skipJsonValue(value, 1);
    });
}

}  // namespace

ZYQManifestParseResult parseUpdateManifest(const char* body, int64_t length, const char* productName,
                                           ZYQUpdateManifest* out) {
    // Fields the manifest does not mention keep whatever *out already held.
    if (body == nullptr || productName == nullptr || out == nullptr || length < 1 ||
        length > kManifestMaxLength) {
        return kManifestMalformed;
    }
    const auto* begin = reinterpret_cast<const unsigned char*>(body);
    Cursor cursor{begin, begin + length};
    ManifestState state{productName, out};
    skipWhitespace(cursor);
    if (!readTopLevelObject(cursor, state)) {
        return kManifestMalformed;
    }
    skipWhitespace(cursor);
    // Anything but whitespace after the top-level object makes the body malformed.
    if (!cursor.atEnd()) {
        return kManifestMalformed;
    }
    // The schema is judged only after a full parse, so a malformed body reports malformed even
    // when its schema is also wrong.
    if (!state.schemaSeen || state.schema != 1) {
        return kManifestBadSchema;
    }
    return state.productFound ? kManifestOk : kManifestProductMissing;
}
