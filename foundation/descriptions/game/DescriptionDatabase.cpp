/*
 * Keeps one process-wide shared pointer to the database. Constructing a holder replaces it, and
 * instance() returns null until a non-null database has been stored.
 */
#include "foundation/descriptions/game/DescriptionDatabase.h"

DescriptionDatabase::DescriptionDatabase(
    std::shared_ptr<Halvorn::Descriptions::IDescriptionDatabase> database) {
    Stored() = std::move(database);
}

std::shared_ptr<Halvorn::Descriptions::IDescriptionDatabase>& DescriptionDatabase::Stored() {
    static std::shared_ptr<Halvorn::Descriptions::IDescriptionDatabase> stored;
    return stored;
}

Halvorn::Descriptions::IDescriptionDatabase* DescriptionDatabase::instance() {
    return Stored().get();
}
