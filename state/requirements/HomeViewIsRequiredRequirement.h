#pragma once

#include "state/context/IHomeView.h"
#include "state/requirements/ViewIsActiveRequirement.h"

// Holds while the home view is active (isActive true) or while it is not.
class HomeViewIsRequiredRequirement : public ViewIsActiveRequirement<IHomeView> {};
