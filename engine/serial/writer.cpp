// Stream writer. Record layouts follow the published format; the order of records and the
// numbering of ids follow what the platform's own serializer produces for the same graph, so
// files are byte for byte what it would write.
#include "engine/serial/serial.h"

#include <bit>
#include <cassert>

namespace engine::serial {

Writer::Writer(std::string libraryName) : libraryName_(std::move(libraryName)) {}

// The stream is little-endian, as is every host we build for.
static_assert(std::endian::native == std::endian::little);

// Writes the byte length and then the bytes. The length goes out seven bits at a time, lowest
// first, with the top bit set while more follow: 300 becomes AC 02. An empty string is a single
// zero byte.
void Writer::Text(std::string_view s) {
    auto n = static_cast<uint32_t>(s.size());
    while (n >= 0x80) {
        U8(uint8_t(n | 0x80));
        n >>= 7;
    }
    U8(uint8_t(n));
    if (!s.empty()) std::memcpy(Grow(s.size()), s.data(), s.size());
}

void Writer::BeginStream() {
    out_.assign(32 * 1024, 0);
    used_ = 0;
    // The size must stay a power of two, because lookups wrap with size minus one as a mask. An id
    // of 0 marks a free slot, so numbering starts at 1.
    strings_.assign(1024, {});
    stringCount_ = 0;
    nextId_ = 1;
    libraryId_ = 0;
    classIds_.clear();
    objectIds_.clear();
    previousKind_ = Previous::None;
    queue_.clear();
    queueHead_ = 0;
    U8(uint8_t(RecordType::SerializedStreamHeader));
    I32(1);   // root id
    I32(-1);  // header id
    I32(1);   // major version
    I32(0);   // minor version
}

std::vector<uint8_t> Writer::EndStream() {
    U8(uint8_t(RecordType::MessageEnd));
    out_.resize(used_);
    return std::move(out_);
}

void Writer::Drain() {
    // Breadth first: objects referenced while writing a queued object join the end of the queue.
    while (queueHead_ < queue_.size()) {
        // Moved out before the call, since the body may add to the queue and shift its storage.
        Pending next = std::move(queue_[queueHead_++]);
        currentId_ = next.id;
        next.body();
    }
}

// Returns the id of a text and whether it is new. An immediate repeat reuses the last id and draws
// no number, but any other lookup draws one even when the text is known. For a, b, a, c starting
// at 1 the ids are 1, 2, 1, 4, because the second a used up 3.
std::pair<int32_t, bool> Writer::LookupString(std::string_view text) {
    if (previousKind_ == Previous::String && previousString_ == text) return {previousId_, false};
    const int32_t counter = NextId();
    // A free slot must remain, or the search for an unknown text would not end. With 1024 slots
    // the table doubles on the lookup made when 512 texts are stored.
    if (2 * (stringCount_ + 1) > strings_.size()) {  // keep the table at most half full
        std::vector<StringSlot> old(strings_.size() * 2);
        old.swap(strings_);
        for (const StringSlot& slot : old) {
            if (slot.id == 0) continue;
            size_t i = std::hash<std::string_view>{}(slot.text) & (strings_.size() - 1);
            while (strings_[i].id != 0)
                i = (i + 1) & (strings_.size() - 1);
            strings_[i] = slot;
        }
    }
    // Taken after any growth, because the mask depends on the table size.
    size_t i = std::hash<std::string_view>{}(text) & (strings_.size() - 1);
    bool fresh = true;
    while (strings_[i].id != 0) {
        if (strings_[i].text == text) {
            fresh = false;
            break;
        }
        i = (i + 1) & (strings_.size() - 1);
    }
    if (fresh) {
        strings_[i] = {text, counter};
        ++stringCount_;
    }
    previousKind_ = Previous::String;
    previousString_ = text;
    previousId_ = strings_[i].id;
    return {strings_[i].id, fresh};
}

// Same numbering rule as for strings, keyed by address. A null identity is new on every call and
// cannot be referred to again by address.
std::pair<int32_t, bool> Writer::LookupObject(const void* identity) {
    if (identity && previousKind_ == Previous::Object && previousObject_ == identity)
        return {previousId_, false};
    const int32_t counter = NextId();
    if (!identity) {  // an object nothing else shares
        previousKind_ = Previous::None;
        return {counter, true};
    }
    const auto [it, fresh] = objectIds_.try_emplace(identity, counter);
    previousKind_ = Previous::Object;
    previousObject_ = identity;
    previousId_ = it->second;
    return {it->second, fresh};
}

// The library takes its id from the same counter as objects, so the moment of this call affects
// later ids.
void Writer::EnsureLibrary() {
    if (libraryId_ != 0) return;
    libraryId_ = LookupObject(nullptr).first;
    U8(uint8_t(RecordType::BinaryLibrary));
    I32(libraryId_);
    Text(libraryName_);
}

// The first object of a class carries the full description; later ones give only that first
// object's id and leave the member names and types out.
void Writer::WriteClassRecord(const ClassDef& def, int32_t id) {
    // Classes are static tables, so the same address means the same class; equal names from
    // different tables also match.
    int32_t firstId = 0;
    for (const ClassId& known : classIds_)
        if (known.def == &def) firstId = known.id;
    if (firstId == 0)
        for (const ClassId& known : classIds_)
            if (known.def->name == def.name) firstId = known.id;
    if (firstId != 0) {
        U8(uint8_t(RecordType::ClassWithId));
        I32(id);
        I32(firstId);
        return;
    }
    bool needsLibrary = !def.system;
    // A system class needs the library too if a member has a library class as its type, since that
    // member's entry below ends with the library id.
    for (const MemberDef& m : def.members)
        needsLibrary = needsLibrary || m.type == BinaryType::Class;
    if (needsLibrary) EnsureLibrary();
    classIds_.push_back({&def, id});

    U8(uint8_t(def.system ? RecordType::SystemClassWithMembersAndTypes
                          : RecordType::ClassWithMembersAndTypes));
    I32(id);
    Text(def.name);
    I32(static_cast<int32_t>(def.members.size()));
    for (const MemberDef& m : def.members)
        Text(m.name);
    for (const MemberDef& m : def.members)
        U8(uint8_t(m.type));
    for (const MemberDef& m : def.members) {
        switch (m.type) {
            case BinaryType::Primitive:
            case BinaryType::PrimitiveArray:
                U8(uint8_t(m.primitive));
                break;
            case BinaryType::SystemClass:
                Text(m.className);
                break;
            case BinaryType::Class:
                Text(m.className);
                I32(libraryId_);
                break;
            default:
                break;
        }
    }
    if (!def.system) I32(libraryId_);
}

// Has to run before the next non-null array element so that order is kept. Three nulls take two
// bytes, a code and a count; 255 is the longest run whose count fits one byte.
void Writer::FlushNulls() {
    if (pendingNulls_ == 0) return;
    if (pendingNulls_ == 1) {
        U8(uint8_t(RecordType::ObjectNull));
    } else if (pendingNulls_ < 256) {
        U8(uint8_t(RecordType::ObjectNullMultiple256));
        U8(uint8_t(pendingNulls_));
    } else {
        U8(uint8_t(RecordType::ObjectNullMultiple));
        I32(static_cast<int32_t>(pendingNulls_));
    }
    pendingNulls_ = 0;
}

void Writer::Int32(int32_t value) {
    I32(value);
}

void Writer::Single(float value) {
    uint32_t bits;
    std::memcpy(&bits, &value, 4);
    I32(static_cast<int32_t>(bits));
}

void Writer::Boolean(bool value) {
    U8(value ? 1 : 0);
}
void Writer::DateTimeBits(uint64_t value) {
    U64(value);
}
void Writer::TimeSpanTicks(int64_t value) {
    U64(static_cast<uint64_t>(value));
}

// An empty text is still a string with an id; only an absent value is null.
void Writer::String(std::optional<std::string_view> value) {
    if (!value) {
        Null();
        return;
    }
    FlushNulls();
    const auto [id, fresh] = LookupString(*value);
    if (!fresh) {
        U8(uint8_t(RecordType::MemberReference));
        I32(id);
        return;
    }
    U8(uint8_t(RecordType::BinaryObjectString));
    I32(id);
    Text(*value);
}

void Writer::Null() {
    if (inArray_) {
        ++pendingNulls_;
        return;
    }
    U8(uint8_t(RecordType::ObjectNull));
}

void Writer::Nulls(uint32_t count) {
    assert(inArray_);
    pendingNulls_ += count;
}

void Writer::Reference(const void* identity, Body body) {
    FlushNulls();
    const auto [id, fresh] = LookupObject(identity);
    U8(uint8_t(RecordType::MemberReference));
    I32(id);
    // The id is handed out before the object itself is in the stream. Only the first reference
    // queues the body, so shared and cyclic objects are written once.
    if (fresh) queue_.push_back({id, std::move(body)});
}

void Writer::PrimitiveArrayHeader(PrimitiveType type, size_t count) {
    U8(uint8_t(RecordType::ArraySinglePrimitive));
    I32(currentId_);
    I32(static_cast<int32_t>(count));
    U8(uint8_t(type));
}

void Writer::BooleanArray(std::span<const bool> values) {
    PrimitiveArrayHeader(PrimitiveType::Boolean, values.size());
    for (bool b : values)
        U8(b ? 1 : 0);
}

void Writer::BooleanArray(const std::vector<bool>& values) {
    PrimitiveArrayHeader(PrimitiveType::Boolean, values.size());
    for (bool b : values)
        U8(b ? 1 : 0);
}

void Writer::Int32Array(std::span<const int32_t> values) {
    PrimitiveArrayHeader(PrimitiveType::Int32, values.size());
    // Raw copying gives the right byte order because the host is little-endian. The empty case is
    // skipped, as data() may then be null and memcpy must not get a null pointer.
    if (!values.empty()) std::memcpy(Grow(values.size_bytes()), values.data(), values.size_bytes());
}

void Writer::SingleArray(std::span<const float> values) {
    PrimitiveArrayHeader(PrimitiveType::Single, values.size());
    if (!values.empty()) std::memcpy(Grow(values.size_bytes()), values.data(), values.size_bytes());
}

void Writer::BeginClassArray(std::string_view elementClass, bool systemClass, int32_t length) {
    assert(!inArray_ && "class arrays are written as referenced objects, never nested");
    // The library record must come out before the array record starts, or it would land between
    // the array's fields.
    if (!systemClass) EnsureLibrary();
    U8(uint8_t(RecordType::BinaryArray));
    I32(currentId_);
    U8(0);   // single dimension
    I32(1);  // rank
    I32(length);
    if (systemClass) {
        U8(uint8_t(BinaryType::SystemClass));
        Text(elementClass);
    } else {
        U8(uint8_t(BinaryType::Class));
        Text(elementClass);
        I32(libraryId_);
    }
    inArray_ = true;
    pendingNulls_ = 0;
}

}  // namespace engine::serial
