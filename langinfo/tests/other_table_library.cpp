// A stand-in for libvernel.so with a table of its own (one language, "Klingon"
// with the code "tlh"): a tool must show what the loaded library answers, not
// the table it was built with.
#include <string>

#include "tarvo/langinfo/i_language_info.h"
#include "tarvo/langinfo/vernel_entry.h"
#include "tarvo/langinfo/vernel_registration.h"

using namespace tarvo::langinfo;

namespace {

// Every method gives one fixed value and ignores its text and flag, so a tool that reports
// Klingon, codepage 4242 or the font pIqaD shows it is reading the library it loaded.
class OtherTable final : public ILanguageInfo {
  public:
    // references_ starts at 1 for the creator; release deletes the object when the count reaches
    // zero.
    void addRef() override { ++references_; }
    void release() override {
        if (--references_ == 0) delete this;
    }
    VernelResult languageList(std::string* list) override {
        return put(list, std::string("Klingon"));
    }
    VernelResult listDelimiter(std::string* d) override { return put(d, std::string("|")); }
    VernelResult getLanguageCount(int16_t* count) override { return put(count, int16_t(1)); }
    VernelResult charSet(const std::string&, int32_t, int16_t* v) override {
        return put(v, int16_t(7));
    }
    VernelResult codepage(const std::string&, int32_t, int16_t* v) override {
        return put(v, int16_t(4242));
    }
    VernelResult fontName(const std::string&, int32_t, std::string* v) override {
        return put(v, std::string("pIqaD"));
    }
    VernelResult fontSize(const std::string&, int32_t, int16_t* v) override {
        return put(v, int16_t(9));
    }
    VernelResult doublebyte(const std::string&, int32_t, int16_t* v) override {
        return put(v, int16_t(0));
    }
    VernelResult isSupported(const std::string&, int32_t, int16_t* v) override {
        return put(v, int16_t(1));
    }
    VernelResult localeCode(const std::string&, std::string* v) override {
        return put(v, std::string("tlh"));
    }
    VernelResult getName(const std::string&, std::string* v) override {
        return put(v, std::string("Klingon"));
    }
    VernelResult getLanguageIdx(const std::string&, int32_t, int16_t* v) override {
        return put(v, int16_t(0));
    }
    VernelResult getAllowDoublebyte(int32_t* v) override { return put(v, int32_t(0)); }
    VernelResult putAllowDoublebyte(int32_t) override { return VernelResult::Ok; }

  private:
    // Writes the value unless the out pointer is null, in which case it returns PointerError, the
    // same code the component gives for null results.
    template <class T>
    static VernelResult put(T* out, T value) {
        if (!out) return VernelResult::PointerError;
        *out = value;
        return VernelResult::Ok;
    }
    int references_ = 1;
};

}  // namespace

extern "C" {
__attribute__((visibility("default"))) int vernel_interface_version(void) {
    return kVernelInterfaceVersion;
}
__attribute__((visibility("default"))) const char* vernel_registration_value(int item) {
    // Only the class id is answered, with the component's own id, so a check of the class id
    // accepts this library; every other item gives nullptr.
    return item == static_cast<int>(RegistrationItem::ClassId) ? kClassId.data() : nullptr;
}
__attribute__((visibility("default"))) int vernel_create_language_info(int, void** object) {
    *object = static_cast<ILanguageInfo*>(new OtherTable);
    return kVernelCreateOk;
}
__attribute__((visibility("default"))) int vernel_can_unload(void) {
    // Always reports that the library may be unloaded, whether or not objects are alive.
    return 1;
}
}
