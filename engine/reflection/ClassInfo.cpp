#include "engine/reflection/ClassInfo.h"

#include "engine/reflection/TypeRegistry.h"

namespace engine {

void* FieldInfo::Address(Object& record) const {
    return address_(&record);
}

void FieldInfo::CheckType(std::type_index wanted) const {
    if (wanted != type_->CppType())
        throw std::logic_error("field " + owner_->Name() + "." + name_ + " is not of the requested type");
}

const ClassInfo* ClassInfo::Base() const {
    return base_ ? TypeRegistry::FindClass(*base_) : nullptr;
}

std::unique_ptr<Object> ClassInfo::CreateZeroed() const {
    if (!CanCreate())
        return nullptr;
    std::unique_ptr<Object> record = factory_();
    if (record)
        ZeroFields(*record);
    return record;
}

void ClassInfo::ZeroFields(Object& record) const {
    for (const ClassInfo* cls = this; cls; cls = cls->Base()) {
        for (const auto& field : cls->fields_) {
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

std::vector<const FieldInfo*> ClassInfo::Fields() const {
    std::vector<const ClassInfo*> chain;
    for (const ClassInfo* cls = this; cls; cls = cls->Base()) chain.push_back(cls);
    std::vector<const FieldInfo*> result;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        for (const auto& field : (*it)->fields_) result.push_back(field.get());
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

const FieldInfo& ClassInfo::AddField(std::string name, const TypeInfo& type, bool isStatic,
                                     FieldInfo::Accessor address) {
    for (const auto& field : fields_) {
        if (field->Name() == name)
            throw std::logic_error("class " + name_ + " already has a field named " + name);
    }
    fields_.push_back(
        std::make_unique<FieldInfo>(*this, std::move(name), type, isStatic, std::move(address)));
    return *fields_.back();
}

}  // namespace engine
