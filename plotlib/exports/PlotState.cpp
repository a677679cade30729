/*
 * Holds the single record, built on first use, which callers change in place.
 */
#include "plotlib/exports/PlotState.h"

PlotStateRecord& PlotState() {
    static PlotStateRecord state;
    return state;
}
