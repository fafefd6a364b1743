#pragma once

struct QMetaObject;

// Lets assistive technology see picture boxes as pictures, and widgets of
// `windowClass` or a class derived from it as windows. Once per process.
void installControlAccessibility(const QMetaObject &windowClass);
