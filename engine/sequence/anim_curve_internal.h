// Shared between the animation-curve files: the native-class set-up of the
// three struct classes (anim_curve_properties.cpp).
#pragma once

class CAnimCurve;
class CAnimCurveChannel;
class CCurvePoint;

void AnimCurve_InitClass(CAnimCurve* curve);
void AnimCurveChannel_InitClass(CAnimCurveChannel* channel);
void CurvePoint_InitClass(CCurvePoint* point);
