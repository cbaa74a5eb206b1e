// The component's identity: class id, ProgIDs, interface and type library ids.
#include "tarvo/langinfo/vernel_registration.h"

namespace tarvo::langinfo {

// Looks up one registration string by its item number; the C entry point passes the caller's int
// straight through.
std::string_view registrationValue(int item) {
    switch (static_cast<RegistrationItem>(item)) {
        case RegistrationItem::ClassId:
            return kClassId;
        case RegistrationItem::ProgId:
            return kProgId;
        case RegistrationItem::VersionIndependentProgId:
            return kVersionIndependentProgId;
        case RegistrationItem::ClassDescription:
            return kClassDescription;
        case RegistrationItem::InterfaceId:
            return kInterfaceId;
        case RegistrationItem::InterfaceName:
            return kInterfaceName;
        case RegistrationItem::TypeLibraryId:
            return kTypeLibraryId;
        case RegistrationItem::TypeLibraryName:
            return kTypeLibraryName;
        case RegistrationItem::TypeLibraryVersion:
            return kTypeLibraryVersion;
        case RegistrationItem::ThreadingModel:
            return kThreadingModel;
    }
    // Numbers matching no item, such as 0, 11 or -1 in the entry tests, end up here; the entry
    // point turns the empty view into nullptr.
    return {};
}

}  // namespace tarvo::langinfo
