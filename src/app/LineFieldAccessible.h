#pragma once

// How screen readers see the one-line fields of the return (amounts and
// texts): read only or editable, never both.
namespace LineFieldAccessible {

// Installs the accessible interface for both kinds; once is enough.
void install();

} // namespace LineFieldAccessible
