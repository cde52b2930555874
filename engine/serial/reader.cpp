// Stream reader: one pass over the records into a Graph, then checks that every reference and
// library resolves. Nothing is allocated from a count read from the stream without first
// checking the count against the bytes left, so memory stays proportional to the input.
#include <string>

#include "engine/serial/serial.h"

namespace engine::serial {
namespace {

// Turns a binary object stream into the flat tables of a Graph, then answers typed lookups on
// them. Decode runs one Parser pass; ReadObject and ReadValueRecord call each other for nested
// records and share the read position, the depth counter and a scratch stack. Records are tied
// together by table index or stream id, not by pointer, because the tables can grow in the middle
// of a nested read. Any broken rule throws FormatError, which Decode turns into false and a
// message. The Graph lookups are meant for after a successful Decode, and they throw FormatError
// themselves when a value has another shape than the caller asked for.
constexpr int MaxDepth = 64;

// Size of a fixed-size primitive, or 0 for the variable-size ones (Char, Decimal) and those that
// never appear as values (None, Null, String).
constexpr size_t FixedSize(PrimitiveType type) {
    // The 0 is a signal to callers: Primitive and ReadPrimitiveElements then parse value by value,
    // since the length of such a value is known only from its own bytes.
    switch (type) {
        case PrimitiveType::Boolean:
        case PrimitiveType::Byte:
        case PrimitiveType::SByte:
            return 1;
        case PrimitiveType::Int16:
        case PrimitiveType::UInt16:
            return 2;
        case PrimitiveType::Int32:
        case PrimitiveType::UInt32:
        case PrimitiveType::Single:
            return 4;
        case PrimitiveType::Double:
        case PrimitiveType::Int64:
        case PrimitiveType::UInt64:
        case PrimitiveType::TimeSpan:
        case PrimitiveType::DateTime:
            return 8;
        default:
            return 0;
    }
}

// Guards the cast in PrimitiveCode, so Null (17) and String (18) are refused as the type of a
// value although the enum has them.
constexpr bool IsValuePrimitive(uint8_t t) {
    return (t >= 1 && t <= 16 && t != 4);  // 4 is unused; Null and String carry no value
}

std::string Hex(size_t offset) {
    return "at byte " + std::to_string(offset);
}

}  // namespace

// Single use: the position, depth and scratch stack start at zero with the object and are not
// reset by Run. After an exception they are left as they were, so a new pass needs a new Parser.
class Parser {
public:
    Parser(std::span<const uint8_t> bytes, Graph& graph) : bytes_(bytes), g_(graph) {}

    // Clears the tables first, so a Graph can be decoded into again. root_ is assigned last, after
    // every check has passed.
    void Run() {
        g_.objects_.clear();
        g_.values_.clear();
        g_.classes_.clear();
        g_.objectById_.Reset(bytes_.size());
        g_.libraries_.clear();
        // A save is a few hundred objects; reserving by input size avoids regrowth without
        // trusting any count in the stream.
        g_.objects_.reserve(bytes_.size() / 24 + 8);
        // For an input of 24,000 bytes this reserves 1,008 objects and 4,008 values. These are
        // only starting sizes; the vectors still grow if the stream holds more.
        g_.values_.reserve(bytes_.size() / 6 + 8);

        if (U8() != static_cast<uint8_t>(RecordType::SerializedStreamHeader))
            Fail("stream does not start with a header record");
        const int32_t rootId = I32();
        I32();  // header id
        const int32_t major = I32();
        const int32_t minor = I32();
        if (major != 1 || minor != 0) Fail("unsupported format version");

        // Only MessageEnd leaves this loop normally. A stream that stops without one fails in U8,
        // and bytes after the marker are not looked at.
        for (;;) {
            const size_t at = pos_;
            const auto type = static_cast<RecordType>(U8());
            if (type == RecordType::MessageEnd) break;
            if (type == RecordType::BinaryLibrary) {
                ReadLibrary();
                continue;
            }
            if (!IsObjectRecord(type))
                Fail("unexpected record type " + std::to_string(int(type)) + " " + Hex(at));
            ReadObject(type, at);
        }

        // Everything named must exist: references, libraries of class records.
        for (const Value& v : g_.values_)
            if (v.kind == ValueKind::Reference && !g_.objectById_.Find(v.id))
                Fail("reference to missing object " + std::to_string(v.id));
        // Checked after the loop because a library record may come later than the class that names
        // it. Id 0 means the class record carried no library; ReadClass refuses a 0 written in the
        // stream.
        for (const ClassInfo& c : g_.classes_)
            if (c.libraryId != 0 && !g_.libraries_.count(c.libraryId))
                Fail("class '" + std::string(c.name) + "' names a missing library");
        // Find gives null for an id that was not declared, so the pointer must be tested before
        // the dereference below. References are resolved just as late, which is what lets a value
        // point to an object further on in the stream.
        const uint32_t* root = g_.objectById_.Find(rootId);
        if (rootId <= 0 || !root) Fail("root object missing");
        if (g_.objects_[*root].kind != ObjectKind::Class) Fail("root is not a class instance");
        g_.root_ = *root;
    }

private:
    [[noreturn]] void Fail(const std::string& what) { throw FormatError(what); }

    // Cannot wrap below zero as long as pos_ moves only after a check against the bytes left, so
    // any new read must keep that order.
    size_t Left() const { return bytes_.size() - pos_; }
    // Compares n with what is left instead of adding it to pos_, so a huge n cannot wrap around
    // and pass.
    void Need(size_t n) {
        if (n > Left()) Fail("stream ends early " + Hex(pos_));
    }
    uint8_t U8() {
        Need(1);
        return bytes_[pos_++];
    }
    // Copied with memcpy because a field can start at any byte, aligned or not. The bytes are
    // taken in the order of the host.
    int32_t I32() {
        Need(4);
        uint32_t v;
        std::memcpy(&v, bytes_.data() + pos_, 4);
        pos_ += 4;
        return static_cast<int32_t>(v);
    }
    // A count that is later matched by at least minBytesEach bytes per unit.
    uint32_t Count(size_t minBytesEach) {
        // The bytes left are measured after the count itself. With 11 bytes left and 4 per unit
        // the limit is 11 / 4 = 2, so a count of 3 fails. Passing 0 skips this test, for lengths
        // that need no matching bytes, such as arrays filled by null runs; the caller must then
        // not allocate from the result.
        const int32_t n = I32();
        if (n < 0) Fail("negative count " + Hex(pos_ - 4));
        if (minBytesEach > 0 && static_cast<size_t>(n) > Left() / minBytesEach)
            Fail("count larger than the stream " + Hex(pos_ - 4));
        return static_cast<uint32_t>(n);
    }
    // Reads a length in groups of seven bits, lowest first, where a set top bit means another byte
    // follows. The bytes AC 02 give 0x2C + (2 << 7) = 44 + 256 = 300. The length counts bytes, not
    // characters, and the view returned points into the input.
    std::string_view Text() {
        uint32_t length = 0;
        for (int shift = 0;; shift += 7) {
            // Shifts run 0, 7, 14, 21, 28, so a sixth length byte is refused before it is read and
            // the shift below stays under 32.
            if (shift > 28) Fail("bad string length " + Hex(pos_));
            const uint8_t b = U8();
            length |= static_cast<uint32_t>(b & 0x7F) << shift;
            if (!(b & 0x80)) break;
        }
        if (length > 0x7FFFFFFFu) Fail("bad string length " + Hex(pos_));
        Need(length);
        std::string_view s(reinterpret_cast<const char*>(bytes_.data() + pos_), length);
        pos_ += length;
        return s;
    }
    PrimitiveType PrimitiveCode() {
        const uint8_t t = U8();
        if (!IsValuePrimitive(t))
            Fail("bad primitive type " + std::to_string(t) + " " + Hex(pos_ - 1));
        return static_cast<PrimitiveType>(t);
    }
    // One primitive value; Char is one UTF-8 character, Decimal its text.
    uint64_t Primitive(PrimitiveType type) {
        // Returns the raw bits, widened with zeros and not sign-extended: an Int32 of -1 comes
        // back as 0x00000000FFFFFFFF and a Single as its bit pattern. Whoever uses the bits has to
        // narrow them by the type stored beside them.
        if (const size_t size = FixedSize(type)) {
            Need(size);
            // Copies of a size known here, so no call is made and the value comes straight
            // from the load (a copy of a run-time size stalls reading it back).
            const uint8_t* at = bytes_.data() + pos_;
            pos_ += size;
            switch (size) {
                case 1:
                    return at[0];
                case 2: {
                    uint16_t v;
                    std::memcpy(&v, at, 2);
                    return v;
                }
                case 4: {
                    uint32_t v;
                    std::memcpy(&v, at, 4);
                    return v;
                }
                default: {
                    uint64_t v;
                    std::memcpy(&v, at, 8);
                    return v;
                }
            }
        }
        if (type == PrimitiveType::Char) {
            const uint8_t lead = U8();
            // The lead byte tells how many bytes follow: 0x41 none, 0xC3 one, 0xE2 two, 0xF0
            // three. They must be skipped as well, or the next value would be read from the middle
            // of this character.
            const size_t extra = lead < 0x80 ? 0 : lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : 1;
            Need(extra);
            pos_ += extra;
            return lead;
        }
        Text();  // Decimal
        return 0;
    }

    // Both callers of ReadObject test this first. ReadObject relies on it, as its default case
    // treats whatever remains as one of the class records. A new object record has to be added in
    // both places.
    static bool IsObjectRecord(RecordType t) {
        switch (t) {
            case RecordType::ClassWithId:
            case RecordType::SystemClassWithMembers:
            case RecordType::ClassWithMembers:
            case RecordType::SystemClassWithMembersAndTypes:
            case RecordType::ClassWithMembersAndTypes:
            case RecordType::BinaryObjectString:
            case RecordType::BinaryArray:
            case RecordType::ArraySinglePrimitive:
            case RecordType::ArraySingleObject:
            case RecordType::ArraySingleString:
                return true;
            default:
                return false;
        }
    }

    void ReadLibrary() {
        const int32_t id = I32();
        const std::string_view name = Text();
        // emplace leaves an existing entry alone and reports it through second, so a repeated id
        // is an error and not a silent replacement.
        if (!g_.libraries_.emplace(id, name).second) Fail("library id used twice");
    }

    // Registers the id before the contents are read, so a parent gets a lower index than the
    // objects nested in it. Callers keep the index and not a reference, since a nested record may
    // reallocate objects_.
    uint32_t NewObject(ObjectKind kind, int32_t id) {
        if (id == 0) Fail("object id 0");
        const auto index = static_cast<uint32_t>(g_.objects_.size());
        if (!g_.objectById_.Insert(id, index))
            Fail("object id " + std::to_string(id) + " used twice");
        Object& o = g_.objects_.emplace_back();
        o.kind = kind;
        o.id = id;
        return index;
    }

    // Moves the values pushed on the scratch stack since base into the graph as one run.
    void Commit(uint32_t object, size_t base) {
        // Arrays being read share one stack. If an outer array has pushed 2 elements and an inner
        // one starts, the inner base is 2; its elements go to values_ and the stack shrinks back
        // to 2, leaving the outer elements in place. Thus each array's values are contiguous, and
        // an inner array's run comes before that of the array around it.
        Object& o = g_.objects_[object];
        o.firstValue = static_cast<uint32_t>(g_.values_.size());
        o.valueCount = static_cast<uint32_t>(stack_.size() - base);
        g_.values_.insert(g_.values_.end(), stack_.begin() + static_cast<ptrdiff_t>(base),
                          stack_.end());
        stack_.resize(base);
    }

    uint32_t ReadObject(RecordType type, size_t at) {
        // Nesting is recursion on the call stack, so this bounds how deep the input can drive it.
        // A top-level record has depth 1; depth 64 is accepted and 65 fails.
        if (++depth_ > MaxDepth) Fail("records nested too deeply " + Hex(at));
        uint32_t index = 0;
        switch (type) {
            case RecordType::BinaryObjectString: {
                index = NewObject(ObjectKind::String, I32());
                const std::string_view text = Text();
                g_.objects_[index].bytes = text;
                break;
            }
            case RecordType::ArraySinglePrimitive:
                index = ReadPrimitiveArray();
                break;
            case RecordType::ArraySingleObject:
            case RecordType::ArraySingleString: {
                index = NewObject(ObjectKind::Array, I32());
                // No minimum per element: a few bytes of null run can stand for a long stretch of
                // the array. The length is only recorded here, and storage grows with the records
                // actually read.
                const uint32_t length = Count(0);
                // This reference must not be used after ReadElements, which can add objects and
                // move the table.
                Object& o = g_.objects_[index];
                o.length = length;
                o.singleDimension = true;
                o.elementType =
                    type == RecordType::ArraySingleString ? BinaryType::String : BinaryType::Object;
                ReadElements(index, length);
                break;
            }
            case RecordType::BinaryArray:
                index = ReadBinaryArray();
                break;
            default:
                index = ReadClass(type, at);
                break;
        }
        --depth_;
        return index;
    }

    uint32_t ReadPrimitiveArray() {
        const uint32_t index = NewObject(ObjectKind::PrimitiveArray, I32());
        // One byte is the least any element takes, even a Decimal, whose text has at least its
        // length byte. The exact size is checked once the type is known.
        const uint32_t length = Count(1);
        const PrimitiveType type = PrimitiveCode();
        ReadPrimitiveElements(index, type, length);
        Object& o = g_.objects_[index];
        o.singleDimension = true;
        return index;
    }

    // Leaves the elements undecoded and records the stretch of input they cover. Three Int32
    // values are simply 12 bytes to step over, while Char and Decimal elements must be walked one
    // by one to find where the array ends.
    void ReadPrimitiveElements(uint32_t index, PrimitiveType type, uint32_t length) {
        const size_t start = pos_;
        if (const size_t size = FixedSize(type)) {
            // Dividing avoids a product that could wrap; after this test size * length fits in the
            // bytes left.
            if (length > Left() / size) Fail("array larger than the stream " + Hex(pos_));
            pos_ += size * length;
        } else {
            for (uint32_t i = 0; i < length; ++i)
                Primitive(type);
        }
        Object& o = g_.objects_[index];
        // ReadBinaryArray creates its object as a plain Array before it knows the element type, so
        // the kind is corrected here.
        o.kind = ObjectKind::PrimitiveArray;
        o.length = length;
        o.elementPrimitive = type;
        o.bytes =
            std::string_view(reinterpret_cast<const char*>(bytes_.data() + start), pos_ - start);
    }

    uint32_t ReadBinaryArray() {
        const uint32_t index = NewObject(ObjectKind::Array, I32());
        const uint8_t shape = U8();  // Single, Jagged, Rectangular, and their Offset forms
        if (shape > 5) Fail("bad array shape " + Hex(pos_ - 1));
        const uint32_t rank = Count(4);
        if (rank == 0 || rank > 32) Fail("bad array rank " + Hex(pos_ - 4));
        uint64_t total = 1;
        for (uint32_t i = 0; i < rank; ++i) {
            // Dimensions of 2, 3 and 4 give 24 elements, and a dimension of 0 gives an empty
            // array. Testing after each step keeps both factors below 2^31, so the 64-bit product
            // cannot wrap.
            total *= Count(0);
            if (total > 0x7FFFFFFFu) Fail("array too large " + Hex(pos_ - 4));
        }
        bool zeroBased = true;
        if (shape >= 3)
            for (uint32_t i = 0; i < rank; ++i)
                zeroBased = (I32() == 0) && zeroBased;
        const auto elementType = static_cast<BinaryType>(U8());
        std::string_view elementClass;
        PrimitiveType elementPrimitive = PrimitiveType::None;
        ReadTypeInfo(elementType, elementPrimitive, elementClass);
        {
            Object& o = g_.objects_[index];
            o.length = static_cast<uint32_t>(total);
            // True only for a plain one-dimensional array whose index starts at 0, with or without
            // written bounds. PrimitiveArray and ClassArray insist on it, so jagged and
            // rectangular arrays are stored but refused there.
            o.singleDimension = (shape == 0 || shape == 3) && rank == 1 && zeroBased;
            o.elementType = elementType;
            o.elementClass = elementClass;
        }
        if (elementType == BinaryType::Primitive)
            ReadPrimitiveElements(index, elementPrimitive, static_cast<uint32_t>(total));
        else
            ReadElements(index, static_cast<uint32_t>(total));
        return index;
    }

    // Reads the extra data that follows a type code, and how much that is depends on the code. A
    // wrong case here would shift every later read. The outputs are left untouched for types
    // without extra data.
    void ReadTypeInfo(BinaryType type, PrimitiveType& primitive, std::string_view& className) {
        switch (type) {
            case BinaryType::Primitive:
            case BinaryType::PrimitiveArray:
                primitive = PrimitiveCode();
                break;
            case BinaryType::SystemClass:
                className = Text();
                break;
            case BinaryType::Class:
                className = Text();
                I32();  // library id: classes are matched by name alone
                break;
            case BinaryType::String:
            case BinaryType::Object:
            case BinaryType::ObjectArray:
            case BinaryType::StringArray:
                break;
            default:
                Fail("bad member type " + Hex(pos_ - 1));
        }
    }

    void ReadElements(uint32_t index, uint32_t length) {
        const size_t base = stack_.size();
        uint64_t filled = 0;
        while (filled < length) {
            const Value v = ReadValueRecord(true);
            // A null run stays one Value but counts for all its elements. In an array of 10, a
            // reference, a run of 8 and another reference give valueCount 3 and length 10, so
            // values cannot be indexed by element number.
            filled += v.kind == ValueKind::NullRun ? v.index : 1;
            stack_.push_back(v);
        }
        // With 2 of 5 elements filled, a run of 4 ends the loop at 6 and is refused. An array of
        // length 0 reads no records and commits an empty run.
        if (filled != length) Fail("null run overruns its array " + Hex(pos_));
        Commit(index, base);
    }

    // Reads the class description, or finds an earlier one, then the member values. Instances
    // written as ClassWithId share the classIndex of the instance they name.
    uint32_t ReadClass(RecordType type, size_t at) {
        const int32_t id = I32();
        uint32_t classIndex;
        if (type == RecordType::ClassWithId) {
            const int32_t metadataId = I32();
            // The metadata id names an earlier class instance whose record described the class.
            const uint32_t* meta = g_.objectById_.Find(metadataId);
            if (!meta || g_.objects_[*meta].kind != ObjectKind::Class)
                Fail("class record refers to unknown metadata " + Hex(at));
            classIndex = g_.objects_[*meta].classIndex;
        } else {
            ClassInfo info;
            info.name = Text();
            // Each member needs at least two bytes: one for the length of its name and one more
            // for its type or value.
            const uint32_t count = Count(2);
            info.members.resize(count);
            for (MemberInfo& m : info.members)
                m.name = Text();
            const bool typed = type == RecordType::SystemClassWithMembersAndTypes ||
                               type == RecordType::ClassWithMembersAndTypes;
            if (typed) {
                // The stream holds the type codes of all members first and their extra data
                // afterwards, in the same order, so the two loops cannot be merged. Checking the
                // code here also reports the right byte.
                for (MemberInfo& m : info.members) {
                    const uint8_t t = U8();
                    if (t > 7) Fail("bad member type " + Hex(pos_ - 1));
                    m.type = static_cast<BinaryType>(t);
                }
                for (MemberInfo& m : info.members)
                    ReadTypeInfo(m.type, m.primitive, m.className);
            }
            if (type == RecordType::ClassWithMembersAndTypes ||
                type == RecordType::ClassWithMembers) {
                info.libraryId = I32();
                if (info.libraryId == 0) Fail("class names library 0 " + Hex(pos_ - 4));
            }
            classIndex = static_cast<uint32_t>(g_.classes_.size());
            g_.classes_.push_back(std::move(info));
        }
        // Registered before the members are read, so a nested ClassWithId record can already name
        // this instance as its metadata, as when a node holds another node of its own class.
        const uint32_t index = NewObject(ObjectKind::Class, id);
        // The member values get their slots now; nested records append theirs after them.
        const size_t memberCount = g_.classes_[classIndex].members.size();
        const size_t first = g_.values_.size();
        // A member value takes at least one byte. The test matters most for ClassWithId, where the
        // count comes from an earlier record and has not been compared with the bytes left at this
        // point.
        if (memberCount > Left() + 1) Fail("class record larger than the stream " + Hex(at));
        // Member i lives at first + i, which FindMember depends on. With 3 members and first = 10
        // the slots are 10 to 12, and values of nested objects start at 13.
        g_.values_.resize(first + memberCount);
        Object& o = g_.objects_[index];
        o.classIndex = classIndex;
        o.firstValue = static_cast<uint32_t>(first);
        o.valueCount = static_cast<uint32_t>(memberCount);
        for (size_t i = 0; i < memberCount; ++i) {
            // Copied out: reading a nested record may grow the class table.
            const MemberInfo& info = g_.classes_[classIndex].members[i];
            const BinaryType memberType = info.type;
            const PrimitiveType primitive = info.primitive;
            Value v;
            // The class description already gives the type, so a primitive member is written bare,
            // without a record byte in front. Other members are full records.
            if (memberType == BinaryType::Primitive) {
                v.kind = ValueKind::Primitive;
                v.primitive = primitive;
                v.bits = Primitive(primitive);
            } else {
                v = ReadValueRecord(false);
            }
            // Indexed anew after the value is complete: a nested record may have moved values_, so
            // a reference taken before the read would dangle.
            g_.values_[first + i] = v;
        }
        return index;
    }

    // One member value or array element written as a record.
    Value ReadValueRecord(bool inArray) {
        for (;;) {
            const size_t at = pos_;
            const auto type = static_cast<RecordType>(U8());
            Value v;
            switch (type) {
                case RecordType::BinaryLibrary:
                    ReadLibrary();
                    // A library record can stand in front of a value. It is stored and the loop
                    // reads on, so it does not count as a member or an element.
                    continue;
                case RecordType::ObjectNull:
                    return v;
                case RecordType::MemberReference:
                    v.kind = ValueKind::Reference;
                    v.id = I32();
                    if (v.id == 0) Fail("reference to id 0 " + Hex(at));
                    return v;
                case RecordType::MemberPrimitiveTyped:
                    v.kind = ValueKind::Primitive;
                    v.primitive = PrimitiveCode();
                    v.bits = Primitive(v.primitive);
                    return v;
                case RecordType::ObjectNullMultiple256:
                case RecordType::ObjectNullMultiple: {
                    // A class member has exactly one slot, so a run covering several values makes
                    // sense only in an array.
                    if (!inArray) Fail("null run outside an array " + Hex(at));
                    const uint32_t n = type == RecordType::ObjectNullMultiple256 ? U8() : Count(0);
                    if (n == 0) Fail("empty null run " + Hex(at));
                    v.kind = ValueKind::NullRun;
                    v.index = n;
                    return v;
                }
                default:
                    if (!IsObjectRecord(type))
                        Fail("unexpected record type " + std::to_string(int(type)) + " " + Hex(at));
                    v.kind = ValueKind::Object;
                    // A nested object is held by its table index, while a MemberReference holds a
                    // stream id that still needs objectById_.
                    v.index = ReadObject(type, at);
                    return v;
            }
        }
    }

    std::span<const uint8_t> bytes_;
    Graph& g_;
    size_t pos_ = 0;
    int depth_ = 0;
    std::vector<Value> stack_;
};

// On failure graph may hold part of the stream and must not be read. On success error is left as
// it was, so the return value is what tells the outcome.
bool Decode(std::span<const uint8_t> bytes, Graph& graph, std::string& error) {
    try {
        Parser(bytes, graph).Run();
        return true;
    } catch (const FormatError& e) {
        error = e.what();
    } catch (const std::bad_alloc&) {
        error = "out of memory";
    }
    return false;
}

// ---------------------------------------------------------------------------------------------

const Object& Graph::Root() const {
    // at() throws std::out_of_range when root_ is not in the table, for example when the graph has
    // no objects.
    return objects_.at(root_);
}

// Accepts only Reference values; any other kind throws. The pointer leads into objects_ and is
// good until the graph is decoded into again.
const Object* Graph::ResolveReference(const Value& value) const {
    if (value.kind != ValueKind::Reference)
        throw FormatError("expected an object, found a primitive value");
    const uint32_t* index = objectById_.Find(value.id);
    if (!index) throw FormatError("reference to missing object");
    return &objects_[*index];
}

// Meant for objects of kind Class, the only ones for which the parser sets classIndex; the kind is
// not checked here.
const ClassInfo& Graph::ClassOf(const Object& object) const {
    return classes_[object.classIndex];
}

std::string_view Graph::LibraryName(int32_t libraryId) const {
    const auto it = libraries_.find(libraryId);
    // An unknown id gives an empty view and no exception.
    return it == libraries_.end() ? std::string_view{} : it->second;
}

const Value& Graph::FindMember(const Object& object, std::string_view name) const {
    if (object.kind != ObjectKind::Class) throw FormatError("expected a class instance");
    const ClassInfo& info = classes_[object.classIndex];
    // A linear search in declaration order, so the first of two equal names wins. The third member
    // of an object with firstValue 10 is values_[12]. A missing name throws, so there is no null
    // result to test for.
    for (size_t i = 0; i < info.members.size(); ++i)
        if (info.members[i].name == name) return values_[object.firstValue + i];
    throw FormatError("class '" + std::string(info.name) + "' has no member '" + std::string(name) +
                      "'");
}

void Graph::WrongType(PrimitiveType expected) {
    static constexpr const char* names[] = {"None",    "Boolean", "Byte",     "Char",     "?",
                                            "Decimal", "Double",  "Int16",    "Int32",    "Int64",
                                            "SByte",   "Single",  "TimeSpan", "DateTime", "UInt16",
                                            "UInt32",  "UInt64",  "Null",     "String"};
    // Catches a table whose length no longer fits the enum, but not a wrong order: the names must
    // follow the enum values, including the "?" for the unused 4.
    static_assert(std::size(names) == static_cast<size_t>(PrimitiveType::String) + 1);
    const auto i = static_cast<size_t>(expected);
    throw FormatError(std::string("expected a value of type ") +
                      (i < std::size(names) ? names[i] : "?"));
}

std::optional<std::string_view> Graph::String(const Value& value) const {
    const Object* o = Resolve(value);
    // A null reference gives nullopt, while an empty string gives an empty view, so callers can
    // tell the two apart.
    if (!o) return std::nullopt;
    if (o->kind != ObjectKind::String) throw FormatError("expected a string");
    return o->bytes;
}

const Object* Graph::ClassObject(const Value& value, std::string_view className) const {
    const Object* o = Resolve(value);
    if (!o) return nullptr;
    // The whole name must match exactly; the library is not compared.
    if (o->kind != ObjectKind::Class || classes_[o->classIndex].name != className)
        throw FormatError("expected an instance of " + std::string(className));
    return o;
}

const Object* Graph::PrimitiveArray(const Value& value, PrimitiveType type) const {
    const Object* o = Resolve(value);
    if (!o) return nullptr;
    // The element type must be the same, not just as wide: asking for Int32 on a UInt32 array
    // throws. The bytes of the result are still in stream form.
    if (o->kind != ObjectKind::PrimitiveArray || o->elementPrimitive != type || !o->singleDimension)
        throw FormatError("expected a primitive array");
    return o;
}

const Object* Graph::ClassArray(const Value& value, std::string_view className) const {
    const Object* o = Resolve(value);
    if (!o) return nullptr;
    // Tests the element class the array declares, not the objects in it. An array declared as
    // Object is refused even if each element is of the wanted class.
    if (o->kind != ObjectKind::Array || !o->singleDimension ||
        (o->elementType != BinaryType::Class && o->elementType != BinaryType::SystemClass) ||
        o->elementClass != className)
        throw FormatError("expected an array of " + std::string(className));
    return o;
}

size_t Graph::HeldBytes() const {
    // Counts capacity and not size, since the memory reserved by Run is held even when unused. The
    // library term is an estimate of four pointers per entry, and the bytes that objects refer to
    // are not added.
    size_t bytes = objects_.capacity() * sizeof(Object) + values_.capacity() * sizeof(Value) +
                   classes_.capacity() * sizeof(ClassInfo) + objectById_.HeldBytes() +
                   libraries_.size() * 4 * sizeof(void*);
    for (const ClassInfo& info : classes_)
        bytes += info.members.capacity() * sizeof(MemberInfo);
    return bytes;
}

}  // namespace engine::serial
