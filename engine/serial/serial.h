// engine/serial: reader and writer of the MS-NRBF binary object-graph format (the platform's
// binary serializer), used for the save file. The reader turns any conforming stream into a
// Graph of records that callers map onto their own types; the writer emits records in the order
// the platform's serializer does (root, then referenced objects breadth first). Neither knows
// the game's types. Input is untrusted: every length is bounded by the bytes left, every id is
// checked, and a bad stream is a clean error, never a crash.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine::serial {

enum class RecordType : uint8_t {
    SerializedStreamHeader = 0,
    ClassWithId = 1,
    SystemClassWithMembers = 2,
    ClassWithMembers = 3,
    SystemClassWithMembersAndTypes = 4,
    ClassWithMembersAndTypes = 5,
    BinaryObjectString = 6,
    BinaryArray = 7,
    MemberPrimitiveTyped = 8,
    MemberReference = 9,
    ObjectNull = 10,
    MessageEnd = 11,
    BinaryLibrary = 12,
    ObjectNullMultiple256 = 13,
    ObjectNullMultiple = 14,
    ArraySinglePrimitive = 15,
    ArraySingleObject = 16,
    ArraySingleString = 17,
};

enum class BinaryType : uint8_t {
    Primitive = 0,
    String = 1,
    Object = 2,
    SystemClass = 3,
    Class = 4,
    ObjectArray = 5,
    StringArray = 6,
    PrimitiveArray = 7,
};

enum class PrimitiveType : uint8_t {
    None = 0,
    Boolean = 1,
    Byte = 2,
    Char = 3,
    Decimal = 5,
    Double = 6,
    Int16 = 7,
    Int32 = 8,
    Int64 = 9,
    SByte = 10,
    Single = 11,
    TimeSpan = 12,
    DateTime = 13,
    UInt16 = 14,
    UInt32 = 15,
    UInt64 = 16,
    Null = 17,
    String = 18,
};

// A malformed stream, or a graph that does not have the shape a caller expects. Thrown by the
// Graph accessors; Decode itself reports errors by value.
class FormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The platform's growable list as it is stored: the entries in use, the length of its backing
// array (capacity) and a change counter (version). Appending grows the capacity as the platform
// does (0, then 4, then doubling) and counts one change, so a list the game builds is written
// exactly as the platform would write it, and a list read from a file keeps both numbers.
template <class T>
struct List {
    std::vector<T> items;
    int32_t capacity = 0;
    int32_t version = 0;

    void Add(T item) {
        if (static_cast<int32_t>(items.size()) == capacity)
            capacity = capacity == 0 ? 4 : (capacity > 0x3FFFFFFF ? 0x7FFFFFFF : capacity * 2);
        items.push_back(std::move(item));
        ++version;
    }
    void Set(size_t i, T item) {
        items[i] = std::move(item);
        ++version;
    }
    void Clear() {
        items.clear();
        ++version;
    }
    size_t size() const { return items.size(); }
    bool empty() const { return items.empty(); }
    T& operator[](size_t i) { return items[i]; }
    const T& operator[](size_t i) const { return items[i]; }
    auto begin() { return items.begin(); }
    auto end() { return items.end(); }
    auto begin() const { return items.begin(); }
    auto end() const { return items.end(); }
    bool operator==(const List&) const = default;
};

// ---------------------------------------------------------------------------------------------
// Reading

struct MemberInfo {
    std::string_view name;
    BinaryType type = BinaryType::Object;
    PrimitiveType primitive = PrimitiveType::None;  // Primitive and PrimitiveArray members
    std::string_view className;                     // SystemClass and Class members
};

struct ClassInfo {
    std::string_view name;
    int32_t libraryId = 0;  // 0 for the platform's own (system) classes
    std::vector<MemberInfo> members;
};

enum class ValueKind : uint8_t {
    Null,
    Primitive,  // bits holds the value, primitive its type
    Reference,  // id names an object anywhere in the stream
    Object,     // index of an object written in place (nested value records, strings)
    NullRun,    // count consecutive null array elements
};

struct Value {
    uint64_t bits = 0;  // Primitive: little-endian payload (Single and Double as their bits)
    union {
        uint32_t index = 0;  // Object: object index; NullRun: count
        int32_t id;          // Reference
    };
    ValueKind kind = ValueKind::Null;
    PrimitiveType primitive = PrimitiveType::None;
};
static_assert(sizeof(Value) == 16);

enum class ObjectKind : uint8_t { Class, String, PrimitiveArray, Array };

struct Object {
    ObjectKind kind = ObjectKind::Class;
    int32_t id = 0;
    uint32_t classIndex = 0;  // Class
    uint32_t firstValue = 0;  // Class members or Array elements, in Graph::values
    uint32_t valueCount = 0;
    uint32_t length = 0;           // arrays: declared element count
    bool singleDimension = false;  // arrays: one dimension with lower bound 0
    PrimitiveType elementPrimitive = PrimitiveType::None;  // PrimitiveArray
    BinaryType elementType = BinaryType::Object;           // Array
    std::string_view elementClass;                         // Array of Class or SystemClass
    std::string_view bytes;  // String: its UTF-8 text; PrimitiveArray: the raw elements
};

namespace detail {
// Object index by id. Writers number objects densely from 1 (value records from -1), so ids
// near zero go in a flat table sized by the stream; any others fall back to a hash map.
class IdTable {
public:
    void Reset(size_t streamBytes) {
        bound_ = static_cast<int32_t>(streamBytes / 8 + 64);
        dense_.assign(2 * static_cast<size_t>(bound_) + 1, None);
        sparse_.clear();
    }
    bool Insert(int32_t id, uint32_t index) {
        if (id >= -bound_ && id <= bound_) {
            uint32_t& slot = dense_[static_cast<size_t>(id + bound_)];
            if (slot != None) return false;
            slot = index;
            return true;
        }
        return sparse_.emplace(id, index).second;
    }
    const uint32_t* Find(int32_t id) const {
        if (id >= -bound_ && id <= bound_) {
            const uint32_t& slot = dense_[static_cast<size_t>(id + bound_)];
            return slot == None ? nullptr : &slot;
        }
        const auto it = sparse_.find(id);
        return it == sparse_.end() ? nullptr : &it->second;
    }
    size_t HeldBytes() const {
        return dense_.capacity() * sizeof(uint32_t) + sparse_.size() * 4 * sizeof(void*);
    }

private:
    static constexpr uint32_t None = 0xFFFFFFFFu;
    int32_t bound_ = 0;
    std::vector<uint32_t> dense_;
    std::unordered_map<int32_t, uint32_t> sparse_;
};
}  // namespace detail

// A decoded stream. Views point into the bytes given to Decode, which must outlive the Graph.
class Graph {
public:
    const Object& Root() const;
    const Object& At(uint32_t index) const { return objects_[index]; }
    // The object a value stands for: nullptr for a null, FormatError for a dangling reference
    // or a value that is not an object.
    const Object* Resolve(const Value& value) const {
        if (value.kind == ValueKind::Object) return &objects_[value.index];
        if (value.kind == ValueKind::Null) return nullptr;
        return ResolveReference(value);
    }
    const ClassInfo& ClassOf(const Object& object) const;
    std::string_view LibraryName(int32_t libraryId) const;
    std::span<const Value> Values(const Object& object) const {
        return {values_.data() + object.firstValue, object.valueCount};
    }
    size_t ObjectCount() const { return objects_.size(); }
    // About what the decoded stream holds in memory, so a reader can keep the whole read
    // within a bound.
    size_t HeldBytes() const;

    // Typed access for callers that know what they expect; each throws FormatError on a
    // mismatch. Member looks a member up by name; hint is where the caller expects it, which
    // saves the search when the stream has the usual member order.
    const Value& Member(const Object& object, std::string_view name, size_t hint = 0) const {
        if (object.kind == ObjectKind::Class) {
            const ClassInfo& info = classes_[object.classIndex];
            if (hint < info.members.size() && info.members[hint].name == name)
                return values_[object.firstValue + hint];
        }
        return FindMember(object, name);
    }
    int32_t Int32(const Value& value) const {
        return static_cast<int32_t>(static_cast<uint32_t>(Expect(value, PrimitiveType::Int32)));
    }
    float Single(const Value& value) const {
        const auto bits = static_cast<uint32_t>(Expect(value, PrimitiveType::Single));
        float f;
        std::memcpy(&f, &bits, 4);
        return f;
    }
    bool Boolean(const Value& value) const { return Expect(value, PrimitiveType::Boolean) != 0; }
    uint64_t DateTimeBits(const Value& value) const {
        return Expect(value, PrimitiveType::DateTime);
    }
    int64_t TimeSpanTicks(const Value& value) const {
        return static_cast<int64_t>(Expect(value, PrimitiveType::TimeSpan));
    }
    std::optional<std::string_view> String(const Value& value) const;
    // A class instance of the given class name (library ignored) or nullptr for a null.
    const Object* ClassObject(const Value& value, std::string_view className) const;
    // A single-dimension primitive array of the given type, or nullptr for a null.
    const Object* PrimitiveArray(const Value& value, PrimitiveType type) const;
    // A single-dimension array whose elements are instances of className, or nullptr.
    const Object* ClassArray(const Value& value, std::string_view className) const;

    template <class T>
    T PrimitiveElement(const Object& array, uint32_t i) const {
        T out;
        std::memcpy(&out, array.bytes.data() + static_cast<size_t>(i) * sizeof(T), sizeof(T));
        return out;
    }

private:
    friend class Parser;
    uint64_t Expect(const Value& value, PrimitiveType type) const {
        if (value.kind != ValueKind::Primitive || value.primitive != type) WrongType(type);
        return value.bits;
    }
    [[noreturn]] static void WrongType(PrimitiveType expected);
    const Object* ResolveReference(const Value& value) const;
    const Value& FindMember(const Object& object, std::string_view name) const;

    std::vector<Object> objects_;
    std::vector<Value> values_;
    std::vector<ClassInfo> classes_;
    detail::IdTable objectById_;
    std::unordered_map<int32_t, std::string_view> libraries_;
    uint32_t root_ = 0;
};

// Reads one stream from the header to MessageEnd. Returns false and sets error on any
// violation; the Graph is then unspecified.
bool Decode(std::span<const uint8_t> bytes, Graph& graph, std::string& error);

// ---------------------------------------------------------------------------------------------
// Writing

struct MemberDef {
    std::string_view name;
    BinaryType type;
    PrimitiveType primitive = PrimitiveType::None;  // Primitive and PrimitiveArray members
    std::string_view className = {};                // SystemClass and Class members
};

struct ClassDef {
    std::string_view name;
    bool system;  // a platform class: written without a library
    std::span<const MemberDef> members;
};

// Writes one stream. A body callback (which calls back into the same Writer) writes the member
// values of one class record (in member order) or the elements of one array. Objects reached by
// Reference are queued and written after the record that referenced them, in the order first
// referenced. Strings are written once and referenced afterwards. Ids follow the platform's
// numbering: one counter for objects, strings, the library and (negated) value records written in
// place.
class Writer {
public:
    using Body = std::function<void()>;

    explicit Writer(std::string libraryName);

    // Writes the whole stream for a root class instance and returns its bytes.
    template <class F>
    std::vector<uint8_t> WriteRoot(const ClassDef& root, F&& members) {
        BeginStream();
        const int32_t id = LookupObject(nullptr).first;
        WriteClassRecord(root, id);
        members();
        Drain();
        return EndStream();
    }

    // Member values and array elements.
    void Int32(int32_t value);
    void Single(float value);
    void Boolean(bool value);
    void DateTimeBits(uint64_t value);
    void TimeSpanTicks(int64_t value);
    void String(std::optional<std::string_view> value);
    void Null();
    void Nulls(uint32_t count);  // count array elements that are null

    // A value record written in place, under a negative id.
    template <class F>
    void Inline(const ClassDef& def, F&& members) {
        FlushNulls();
        WriteClassRecord(def, -NextId());
        const bool wasInArray = inArray_;  // a null member inside an element is not an element
        inArray_ = false;
        members();
        inArray_ = wasInArray;
    }

    // A reference to an object written later by body (which must write exactly one object with
    // ClassObject or one of the arrays). Equal non-null identities share one object.
    void Reference(const void* identity, Body body);

    // Object records, for use inside a Reference body.
    template <class F>
    void ClassObject(const ClassDef& def, F&& members) {
        WriteClassRecord(def, currentId_);
        members();
    }
    void BooleanArray(std::span<const bool> values);
    void BooleanArray(const std::vector<bool>& values);
    void Int32Array(std::span<const int32_t> values);
    void SingleArray(std::span<const float> values);
    // A one-dimensional array of class instances; body writes exactly length elements (Inline,
    // Reference or Null). Runs of nulls are merged into null-multiple records.
    template <class F>
    void ClassArray(std::string_view elementClass, bool systemClass, int32_t length, F&& elements) {
        BeginClassArray(elementClass, systemClass, length);
        elements();
        FlushNulls();
        inArray_ = false;
    }

private:
    void BeginStream();
    std::vector<uint8_t> EndStream();
    void Drain();
    int32_t NextId() { return nextId_++; }
    void EnsureLibrary();
    void WriteClassRecord(const ClassDef& def, int32_t id);
    void BeginClassArray(std::string_view elementClass, bool systemClass, int32_t length);
    void PrimitiveArrayHeader(PrimitiveType type, size_t count);
    void FlushNulls();
    // The platform's id lookup for a referenced object or a string: every lookup takes a number
    // from the counter, found or not, unless it is for the same object as the lookup just before.
    // Returns the object's id and whether it is new.
    std::pair<int32_t, bool> LookupString(std::string_view text);
    std::pair<int32_t, bool> LookupObject(const void* identity);
    // The output grows by doubling; used_ is the part written so far.
    uint8_t* Grow(size_t n) {
        if (used_ + n > out_.size()) out_.resize(std::max(out_.size() * 2, used_ + n));
        uint8_t* at = out_.data() + used_;
        used_ += n;
        return at;
    }
    void U8(uint8_t v) { *Grow(1) = v; }
    void I32(int32_t v) { std::memcpy(Grow(4), &v, 4); }
    void U64(uint64_t v) { std::memcpy(Grow(8), &v, 8); }
    void Text(std::string_view s);

    struct Pending {
        int32_t id;
        Body body;
    };

    // Strings written so far, by content: open addressing, power-of-two size, id 0 = empty.
    struct StringSlot {
        std::string_view text;
        int32_t id = 0;
    };

    std::string libraryName_;
    std::vector<uint8_t> out_;
    size_t used_ = 0;
    std::vector<StringSlot> strings_;
    size_t stringCount_ = 0;
    int32_t nextId_ = 1;
    int32_t libraryId_ = 0;
    int32_t currentId_ = 0;
    bool inArray_ = false;
    uint32_t pendingNulls_ = 0;
    struct ClassId {
        const ClassDef* def;
        int32_t id;
    };
    std::vector<ClassId> classIds_;  // class -> its first record
    std::unordered_map<const void*, int32_t> objectIds_;
    enum class Previous : uint8_t { None, String, Object } previousKind_ = Previous::None;
    std::string_view previousString_;
    const void* previousObject_ = nullptr;
    int32_t previousId_ = 0;
    std::vector<Pending> queue_;
    size_t queueHead_ = 0;
};

}  // namespace engine::serial
