#pragma once

// Registers the save records of appointments and scaled costs with the
// engine's reflection, so the save serializer can write and read them.
// Harmless to call twice.
void RegisterAppointmentNodeTypes();
