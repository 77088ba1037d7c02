#pragma once
// The one table of the control's members: names, ids, kinds and types (the type information),
// the property-bag keys with their defaults, and how each is read, written and called. Dispatch
// by member id and the persistence calls are driven by it.
#include <cstddef>
#include <span>

#include "runtime/Variant.h"
#include "wavelume/WavelumeAbi.h"

namespace wavelume {

class WavelumeCtl;

struct Member {
    MemberInfo info;
    const char* key = nullptr;  // property-bag key; null when not persisted
    runtime::Variant init, writeDefault, readDefault;
    // Properties: the value; the plain store (no notice, nothing coupled); the setter.
    runtime::Variant (*get)(WavelumeCtl&) = nullptr;
    void (*store)(WavelumeCtl&, const runtime::Variant&) = nullptr;
    void (*put)(WavelumeCtl&, const Member&, const runtime::Variant&) = nullptr;
    // Methods: called with the arguments converted to the parameter kinds; changes stay in them.
    runtime::Variant (*call)(WavelumeCtl&, runtime::Variant* args) = nullptr;
};

// Every member, in interface order.
std::span<const Member> memberTable();
// The type information of the same members, in the same order.
std::span<const MemberInfo> memberInfos();
// The library's four types: the class, the default interface, the event interface, the record.
const TypeLibraryInfo& typeLibrary();
// The member with that id or name (any letter case); null when none.
const Member* findMember(int32_t id);
const Member* findMember(std::string_view name);

// A value converted to a member's kind: booleans become 16-bit -1 or 0; numbers are rounded
// into integers (error 6 when they do not fit); error 13 for what cannot be converted.
runtime::Variant convertTo(ValueKind kind, const runtime::Variant& value);

// Calls a member as the dispatch interface does; throws runtime::Error (438 no such member or
// access, 450 a wrong number of arguments, or the member's own error).
void invokeMember(WavelumeCtl& control, int32_t id, InvokeKind kind, runtime::Variant* args, size_t argCount,
                  runtime::Variant* result);

// The bag's read order and write order, as member ids.
std::span<const int32_t> bagReadOrder();
std::span<const int32_t> bagWriteOrder();

}  // namespace wavelume
