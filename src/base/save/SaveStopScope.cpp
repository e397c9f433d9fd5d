/*
 * Each scope installs its token for this thread and restores the enclosing one when destroyed, so
 * nested scopes must end in reverse order.
 */
#include "save/SaveStopScope.h"

namespace {

thread_local const CancelToken* currentToken = nullptr;

} // namespace

SaveStopScope::SaveStopScope(const CancelToken& token)
    : outer_(currentToken)
{
    currentToken = &token;
}

SaveStopScope::~SaveStopScope()
{
    currentToken = outer_;
}

bool SaveStopScope::stopRequested()
{
    return currentToken != nullptr && currentToken->cancelled();
}
