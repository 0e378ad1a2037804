/*
 * Each curve scales the elapsed time to a fraction of the duration, shapes it with a polynomial
 * and maps the result onto the start and the change. A duration of zero or less gives the end
 * value, which avoids the division. Elapsed time is not clamped, so callers keep it between 0 and
 * d.
 */
#include "platform/tween/Easing.h"

namespace platform {

double Easing::linear(double t, double b, double c, double d) { return d <= 0 ? b + c : c * t / d + b; }

double Easing::strongEaseIn(double t, double b, double c, double d)
{
    if (d <= 0)
        return b + c;
    t /= d;
    return c * t * t * t * t * t + b;
}

double Easing::strongEaseOut(double t, double b, double c, double d)
{
    if (d <= 0)
        return b + c;
    // Runs from -1 to 0: at half time, -0.5 to the fifth plus 1 gives 0.96875 of the change.
    t = t / d - 1;
    return c * (t * t * t * t * t + 1) + b;
}

double Easing::strongEaseInOut(double t, double b, double c, double d)
{
    if (d <= 0)
        return b + c;
    // Runs from 0 to 2; both halves meet at 1 with half the change.
    t /= d / 2;
    if (t < 1)
        return c / 2 * t * t * t * t * t + b;
    t -= 2;
    return c / 2 * (t * t * t * t * t + 2) + b;
}

double Easing::regularEaseIn(double t, double b, double c, double d)
{
    if (d <= 0)
        return b + c;
    t /= d;
    return c * t * t + b;
}

double Easing::regularEaseOut(double t, double b, double c, double d)
{
    if (d <= 0)
        return b + c;
    t /= d;
    return -c * t * (t - 2) + b;
}

double Easing::regularEaseInOut(double t, double b, double c, double d)
{
    if (d <= 0)
        return b + c;
    t /= d / 2;
    if (t < 1)
        return c / 2 * t * t + b;
    --t;
    return -c / 2 * (t * (t - 2) - 1) + b;
}

double Easing::backEaseIn(double t, double b, double c, double d)
{
    if (d <= 0)
        return b + c;
    // The curve first dips below the start: at half time it is at about -0.088 of the change.
    const double s = 1.70158;
    t /= d;
    return c * t * t * ((s + 1) * t - s) + b;
}

double Easing::backEaseOut(double t, double b, double c, double d)
{
    if (d <= 0)
        return b + c;
    const double s = 1.70158;
    t = t / d - 1;
    return c * (t * t * ((s + 1) * t + s) + 1) + b;
}

}
