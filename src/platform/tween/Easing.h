#pragma once

namespace platform {

// Easing curves in the runtime's form: t elapsed of d, from b by the change c.
using EasingFunction = double (*)(double t, double b, double c, double d);

struct Easing {
    static double linear(double t, double b, double c, double d);
    static double strongEaseIn(double t, double b, double c, double d);
    static double strongEaseOut(double t, double b, double c, double d);
    static double strongEaseInOut(double t, double b, double c, double d);
    static double regularEaseIn(double t, double b, double c, double d);
    static double regularEaseOut(double t, double b, double c, double d);
    static double regularEaseInOut(double t, double b, double c, double d);
    static double backEaseIn(double t, double b, double c, double d);
    static double backEaseOut(double t, double b, double c, double d);
};

}
