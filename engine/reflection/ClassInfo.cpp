/*
 * Holds the runtime description of reflected classes and answers lookups on it. Registration adds
 * fields, properties and methods to one class, while queries also walk its bases, found through
 * the type registry. Single lookups go from the derived class upwards and stop at the first match;
 * the full lists start at the root instead.
 */
#include "engine/reflection/ClassInfo.h"

#include "engine/reflection/TypeRegistry.h"

namespace engine {

void* FieldInfo::Address(Object& record) const {
    return address_(&record);
}

// Guards the casts from void* in Ref and Get. The types must match exactly, so a field of a
// derived type cannot be requested as its base.
void FieldInfo::CheckType(std::type_index wanted) const {
    if (wanted != type_->CppType())
        throw std::logic_error("field " + owner_->Name() + "." + name_ + " is not of the requested type");
}

// The base is stored as a type index and looked up on each call, so it need not be registered
// before the derived class.
const ClassInfo* ClassInfo::Base() const {
    return base_ ? TypeRegistry::FindClass(*base_) : nullptr;
}

std::unique_ptr<Object> ClassInfo::CreateZeroed() const {
    if (!CanCreate())
        return nullptr;
    std::unique_ptr<Object> record = factory_();
    // Zeroing comes after construction so that it overrides the member initialisers. A factory may
    // also return null, which is passed on.
    if (record)
        ZeroFields(*record);
    return record;
}

void ClassInfo::ZeroFields(Object& record) const {
    for (const ClassInfo* cls = this; cls; cls = cls->Base()) {
        for (const auto& field : cls->fields_) {
            // Static fields are skipped because their storage is shared: zeroing one record would
            // otherwise change the class for all of them.
            if (!field->IsStatic())
                field->Type().Zero(field->Address(record));
        }
    }
}

std::vector<const FieldInfo*> ClassInfo::OwnFields() const {
    std::vector<const FieldInfo*> result;
    result.reserve(fields_.size());
    for (const auto& field : fields_) result.push_back(field.get());
    return result;
}

std::vector<const ClassInfo*> ClassInfo::RootFirst() const {
    std::vector<const ClassInfo*> chain;
    // The walk runs from derived to root, and inserting at the front reverses it: for C derived
    // from B derived from A the chain ends as A, B, C.
    for (const ClassInfo* cls = this; cls; cls = cls->Base()) chain.insert(chain.begin(), cls);
    return chain;
}

std::vector<const FieldInfo*> ClassInfo::Fields() const {
    std::vector<const FieldInfo*> result;
    for (const ClassInfo* cls : RootFirst()) {
        for (const auto& field : cls->fields_) result.push_back(field.get());
    }
    return result;
}

const FieldInfo* ClassInfo::FindField(std::string_view name) const {
    for (const ClassInfo* cls = this; cls; cls = cls->Base()) {
        for (const auto& field : cls->fields_) {
            if (field->Name() == name)
                return field.get();
        }
    }
    return nullptr;
}

std::vector<const PropertyInfo*> ClassInfo::Properties() const {
    std::vector<const PropertyInfo*> result;
    for (const ClassInfo* cls : RootFirst()) {
        for (const auto& property : cls->properties_) result.push_back(property.get());
    }
    return result;
}

const PropertyInfo* ClassInfo::FindProperty(std::string_view name) const {
    for (const ClassInfo* cls = this; cls; cls = cls->Base()) {
        for (const auto& property : cls->properties_) {
            if (property->Name() == name)
                return property.get();
        }
    }
    return nullptr;
}

const MethodInfo* ClassInfo::FindMethod(std::string_view name) const {
    for (const ClassInfo* cls = this; cls; cls = cls->Base()) {
        for (const MethodInfo& method : cls->methods_) {
            if (method.Name() == name)
                return &method;
        }
    }
    return nullptr;
}

// Fields and properties share one set of names within a class. Bases are not searched, so a
// subclass may reuse an inherited name and hide it in lookups.
void ClassInfo::CheckNameFree(const std::string& name) const {
    for (const auto& field : fields_) {
        if (field->Name() == name)
            throw std::logic_error("class " + name_ + " already has a field named " + name);
    }
    for (const auto& property : properties_) {
        if (property->Name() == name)
            throw std::logic_error("class " + name_ + " already has a property named " + name);
    }
}

void ClassInfo::AddProperty(std::string name, const TypeInfo& type, PropertyInfo::Getter get,
                            PropertyInfo::Writer write) {
    CheckNameFree(name);
    // The entry is given a reference to this class as its owner, which is one reason a ClassInfo
    // must not be copied or moved.
    properties_.push_back(
        std::make_unique<PropertyInfo>(*this, std::move(name), type, std::move(get), std::move(write)));
}

void ClassInfo::AddMethod(std::string name, MethodInfo::Invoker invoke) {
    for (const MethodInfo& method : methods_) {
        if (method.Name() == name)
            throw std::logic_error("class " + name_ + " already has a method named " + name);
    }
    // Methods are stored by value, so adding one may move the others: a pointer from FindMethod
    // should only be kept once registration is finished.
    methods_.emplace_back(std::move(name), std::move(invoke));
}

const FieldInfo& ClassInfo::AddField(std::string name, const TypeInfo& type, bool isStatic,
                                     FieldInfo::Accessor address) {
    CheckNameFree(name);
    fields_.push_back(
        std::make_unique<FieldInfo>(*this, std::move(name), type, isStatic, std::move(address)));
    return *fields_.back();
}

}  // namespace engine
