// The order of the panel buttons.
#pragma once

#include "td32/definitions/AppDefinition.h"

// Selection sort on `order`, ascending. For each position the first of the smallest orders below
// OrderLimit further on is exchanged in when it is smaller, so equal orders need not keep their
// registry order. Records with an order of OrderLimit or more are never taken as the smallest:
// they end up behind every other record, in the order the exchanges leave them.
void SortDefinitions(AppDefinition* records, size_t count);

// SortDefinitions on PanelDefinitions.
void SortPanelDefinitions();
