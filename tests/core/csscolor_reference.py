#!/usr/bin/env python3
# Expected values for the tables of colorspaces_test.cpp and copyformat_test.cpp,
# computed apart from the C++ code after the sample code of CSS Color 4: its
# matrices, its transfer curves and its gamut mapping, step by step in
# gamma-encoded sRGB as written there, white and black told by the lightness of
# the colour as given (converted to Oklch straight from its own space). rec2020
# has the display's pure 2.4 gamma (csswg-drafts issue 12574); hsl() clamps only
# a negative saturation, and its colour outside sRGB is mapped like any other.
# Run: python3 tests/core/csscolor_reference.py
import math

def mul(M, v): return [sum(M[i][j]*v[j] for j in range(3)) for i in range(3)]

SRGB_TO_XYZ = [[0.41239079926595934, 0.357584339383878, 0.1804807884018343],
               [0.21263900587151027, 0.715168678767756, 0.07219231536073371],
               [0.01933081871559182, 0.11919477979462598, 0.9505321522496607]]
XYZ_TO_SRGB = [[3.2409699419045226, -1.537383177570094, -0.4986107602930034],
               [-0.9692436362808796, 1.8759675015077202, 0.04155505740717559],
               [0.05563007969699366, -0.20397695888897652, 1.0569715142428786]]
P3_TO_XYZ = [[0.4865709486482162, 0.26566769316909306, 0.1982172852343625],
             [0.2289745640697488, 0.6917385218365064, 0.079286914093745],
             [0.0, 0.04511338185890264, 1.043944368900976]]
PRO_TO_XYZ = [[0.7977604896723027, 0.13518583717574031, 0.0313493495815248],
              [0.2880711282292934, 0.7118432178101014, 0.00008565396060525902],
              [0.0, 0.0, 0.8251046025104601]]
A98_TO_XYZ = [[0.5766690429101305, 0.1855582379065463, 0.1882286462349947],
              [0.29734497525053605, 0.6273635662554661, 0.07529145849399788],
              [0.02703136138641234, 0.07068885253582723, 0.9913375368376388]]
R2020_TO_XYZ = [[0.6369580483012914, 0.14461690358620832, 0.1688809751641721],
                [0.2627002120112671, 0.6779980715188708, 0.05930171646986196],
                [0.0, 0.028072693049087428, 1.060985057710791]]
D50_TO_D65 = [[0.9554734527042182, -0.023098536874261423, 0.0632593086610217],
              [-0.028369706963208136, 1.0099954580058226, 0.021041398966943008],
              [0.012314001688319899, -0.020507696433477912, 1.3303659366080753]]
D50 = [0.3457/0.3585, 1.0, (1.0-0.3457-0.3585)/0.3585]
XYZ_TO_LMS = [[0.8190224432164319, 0.3619062562801221, -0.12887378261216414],
              [0.0329836671980271, 0.9292868468965546, 0.03614466816999844],
              [0.048177199566046255, 0.26423952494422764, 0.6335478258136937]]
LMS_TO_OKLAB = [[0.2104542553, 0.7936177850, -0.0040720468],
                [1.9779984951, -2.4285922050, 0.4505937099],
                [0.0259040371, 0.7827717662, -0.8086757660]]
LMS_TO_XYZ = [[1.2268798733741557, -0.5578149965554813, 0.28139105017721583],
              [-0.04057576262431372, 1.1122868293970594, -0.07171106666151701],
              [-0.07637294974672142, -0.4214933239627914, 1.5869240244272418]]
OKLAB_TO_LMS = [[0.99999999845051981432, 0.39633779217376785678, 0.21580375806075880339],
                [1.0000000088817607767, -0.1055613423236563494, -0.063854174771705903402],
                [1.0000000546724109177, -0.089484182094965759684, -1.2914855378640917399]]

def sgnpow(v, e): return math.copysign(abs(v)**e, v)
def lin_srgb(v):
    a = abs(v)
    return v/12.92 if a <= 0.04045 else math.copysign(((a+0.055)/1.055)**2.4, v)
def gam_srgb(v):
    a = abs(v)
    return 12.92*v if a <= 0.0031308 else math.copysign(1.055*a**(1/2.4)-0.055, v)
def lin_pro(v): return v/16 if abs(v) <= 16/512 else sgnpow(v, 1.8)
def lin_a98(v): return sgnpow(v, 563/256)
def lin_2020(v): return sgnpow(v, 2.4)

def lab_to_xyz(L, a, b):
    k, e = 24389/27, 216/24389
    f1 = (L+16)/116; f0 = a/500+f1; f2 = f1-b/200
    x = f0**3 if f0**3 > e else (116*f0-16)/k
    y = ((L+16)/116)**3 if L > k*e else L/k
    z = f2**3 if f2**3 > e else (116*f2-16)/k
    return [x*D50[0], y*D50[1], z*D50[2]]

def oklab_to_xyz(v):
    lms = mul(OKLAB_TO_LMS, v)
    return mul(LMS_TO_XYZ, [c**3 for c in lms])
def xyz_to_oklab(v):
    lms = mul(XYZ_TO_LMS, v)
    return mul(LMS_TO_OKLAB, [math.copysign(abs(c)**(1/3), c) for c in lms])

def polar(L, C, H):
    return [L, C*math.cos(math.radians(H)), C*math.sin(math.radians(H))]

def hsl_to_rgb(hue, sat, light):
    """The sample code's hslToRgb: hue in degrees, sat and light in percent."""
    sat /= 100; light /= 100
    def f(n):
        k = (n + hue / 30) % 12
        a = sat * min(light, 1 - light)
        return light - a * max(-1, min(k - 3, 9 - k, 1))
    return [f(0), f(8), f(4)]

def to_xyz(space, c):
    if space == 'srgb': return mul(SRGB_TO_XYZ, [lin_srgb(x) for x in c])
    if space == 'srgb-linear': return mul(SRGB_TO_XYZ, c)
    if space == 'display-p3': return mul(P3_TO_XYZ, [lin_srgb(x) for x in c])
    if space == 'a98-rgb': return mul(A98_TO_XYZ, [lin_a98(x) for x in c])
    if space == 'prophoto-rgb': return mul(D50_TO_D65, mul(PRO_TO_XYZ, [lin_pro(x) for x in c]))
    if space == 'rec2020': return mul(R2020_TO_XYZ, [lin_2020(x) for x in c])
    if space in ('xyz', 'xyz-d65'): return list(c)
    if space == 'xyz-d50': return mul(D50_TO_D65, c)
    if space == 'lab': return mul(D50_TO_D65, lab_to_xyz(*c))
    if space == 'lch': return to_xyz('lab', polar(*c))
    if space == 'oklab': return oklab_to_xyz(c)
    if space == 'oklch': return to_xyz('oklab', polar(*c))
    raise ValueError(space)

def to_lin_srgb(space, c):
    if space == 'srgb': return [lin_srgb(x) for x in c]
    if space == 'srgb-linear': return list(c)
    return mul(XYZ_TO_SRGB, to_xyz(space, c))

def to_oklch(space, c):
    """The colour as given, in Oklch, without passing through sRGB."""
    if space == 'oklch': return list(c)
    lab = c if space == 'oklab' else xyz_to_oklab(to_xyz(space, c))
    return [lab[0], math.hypot(lab[1], lab[2]), math.degrees(math.atan2(lab[2], lab[1])) % 360]

def oklab_of_lin(rgb): return xyz_to_oklab(mul(SRGB_TO_XYZ, rgb))
def deltaeok(a, b): return math.sqrt(sum((x-y)**2 for x, y in zip(a, b)))

def gamut_map(space, c):
    """The colour in its space; returns gamma-encoded sRGB in [0,1]."""
    lin = to_lin_srgb(space, c)
    if all(0 <= x <= 1 for x in lin):
        return [gam_srgb(x) for x in lin]
    L, C, H = to_oklch(space, c)
    if L >= 1: return [1.0, 1.0, 1.0]
    if L <= 0: return [0.0, 0.0, 0.0]
    def dest(LCH): return [gam_srgb(x) for x in mul(XYZ_TO_SRGB, oklab_to_xyz(polar(*LCH)))]
    def ingamut(rgb): return all(0 <= x <= 1 for x in rgb)
    def clip(rgb): return [min(1.0, max(0.0, x)) for x in rgb]
    def back(rgb): return oklab_of_lin([lin_srgb(x) for x in rgb])
    JND, EPS = 0.02, 0.0001
    cur = [L, C, H]
    clipped = clip(dest(cur))
    E = deltaeok(back(clipped), polar(*cur))
    if E < JND: return clipped
    lo, hi, lo_in = 0.0, C, True
    while hi - lo > EPS:
        ch = (lo+hi)/2; cur[1] = ch
        d = dest(cur)
        if lo_in and ingamut(d):
            lo = ch; continue
        clipped = clip(d)
        E = deltaeok(back(clipped), polar(*cur))
        if E < JND:
            if JND - E < EPS: return clipped
            lo_in = False; lo = ch
        else:
            hi = ch
    return clipped

def byte(v): return int(math.floor(v*255 + 0.5))
def hexof(enc): return ''.join('%02X' % byte(x) for x in enc)

def convert(space, c): return hexof(gamut_map(space, c))


def oklch_text(code):
    """The oklch() copy of an 8-bit colour, RRGGBB."""
    rgb = [int(code[i:i + 2], 16) / 255 for i in (0, 2, 4)]
    lab = oklab_of_lin([lin_srgb(x) for x in rgb])
    L, C = lab[0] * 100, math.hypot(lab[1], lab[2])
    H = math.degrees(math.atan2(lab[2], lab[1])) % 360

    def fmt(x, d):
        s = ('%.' + str(d) + 'f') % x
        return s.rstrip('0').rstrip('.') if '.' in s else s
    c, h = fmt(C, 5), fmt(H, 3)
    if c == '0' or h == '360':
        h = '0'
    return 'oklch(%s%% %s %s)' % (fmt(L, 3), c, h)


if __name__ == '__main__':
    rows = [
     ("color(srgb 0.2 0.4 0.6)", 'srgb', [0.2,0.4,0.6]),
     ("color(srgb 1.2 0.5 -0.1)", 'srgb', [1.2,0.5,-0.1]),
     ("color(srgb 10% 50% 90%)", 'srgb', [0.1,0.5,0.9]),
     ("color(srgb-linear 0.2 0.4 0.6)", 'srgb-linear', [0.2,0.4,0.6]),
     ("color(srgb-linear 1 0 0)", 'srgb-linear', [1,0,0]),
     ("color(srgb-linear 50% 2 -1)", 'srgb-linear', [0.5,2,-1]),
     ("color(display-p3 1 0 0)", 'display-p3', [1,0,0]),
     ("color(display-p3 0 1 0)", 'display-p3', [0,1,0]),
     ("color(display-p3 0.2 0.4 0.6)", 'display-p3', [0.2,0.4,0.6]),
     ("color(display-p3 0.9 0.7 0.1)", 'display-p3', [0.9,0.7,0.1]),
     ("color(a98-rgb 0.2 0.4 0.6)", 'a98-rgb', [0.2,0.4,0.6]),
     ("color(a98-rgb 0 1 0)", 'a98-rgb', [0,1,0]),
     ("color(a98-rgb 1 0.5 0)", 'a98-rgb', [1,0.5,0]),
     ("color(prophoto-rgb 0.2 0.4 0.6)", 'prophoto-rgb', [0.2,0.4,0.6]),
     ("color(prophoto-rgb 0.5 0.5 0.5)", 'prophoto-rgb', [0.5,0.5,0.5]),
     ("color(prophoto-rgb 1 0 0)", 'prophoto-rgb', [1,0,0]),
     ("color(prophoto-rgb 0.01 0.02 0.03)", 'prophoto-rgb', [0.01,0.02,0.03]),
     ("color(rec2020 0.2 0.4 0.6)", 'rec2020', [0.2,0.4,0.6]),
     ("color(rec2020 0 0 1)", 'rec2020', [0,0,1]),
     ("color(rec2020 0.05 0.05 0.05)", 'rec2020', [0.05,0.05,0.05]),
     ("color(rec2020 0.1 0.1 0.1)", 'rec2020', [0.1,0.1,0.1]),
     ("color(xyz 0.2 0.3 0.4)", 'xyz', [0.2,0.3,0.4]),
     ("color(xyz-d65 0.9505 1 1.089)", 'xyz-d65', [0.9505,1,1.089]),
     ("color(xyz-d65 50% 20% 10%)", 'xyz-d65', [0.5,0.2,0.1]),
     ("color(xyz-d50 0.2 0.3 0.4)", 'xyz-d50', [0.2,0.3,0.4]),
     ("color(xyz-d50 0.9642 1 0.8252)", 'xyz-d50', [0.9642,1,0.8252]),
     ("color(xyz-d50 0.6 0.2 0.05)", 'xyz-d50', [0.6,0.2,0.05]),
     ("lab(50% 40 -30)", 'lab', [50,40,-30]),
     ("lab(50 40 -30)", 'lab', [50,40,-30]),
     ("lab(75% 20% 40%)", 'lab', [75,25,50]),
     ("lab(30 -60 10)", 'lab', [30,-60,10]),
     ("lab(90 -10 80)", 'lab', [90,-10,80]),
     ("lab(5 2 -3)", 'lab', [5,2,-3]),
     ("lab(50 125 125)", 'lab', [50,125,125]),
     ("lch(50% 40 300)", 'lch', [50,40,300]),
     ("lch(60 100% 40deg)", 'lch', [60,150,40]),
     ("lch(70 30 0.5turn)", 'lch', [70,30,180]),
     ("lch(40 80 3rad)", 'lch', [40,80,math.degrees(3)]),
     ("lch(80 50 100grad)", 'lch', [80,50,90]),
     ("lch(20 10 -90)", 'lch', [20,10,270]),
     ("oklab(60% 0.1 -0.1)", 'oklab', [0.6,0.1,-0.1]),
     ("oklab(0.5 -0.1 0.05)", 'oklab', [0.5,-0.1,0.05]),
     ("oklab(80% 50% 0%)", 'oklab', [0.8,0.2,0]),
     ("oklab(0.3 0.02 0.02)", 'oklab', [0.3,0.02,0.02]),
     ("oklab(0.7 -0.3 0.3)", 'oklab', [0.7,-0.3,0.3]),
     ("oklch(70% 0.25 145)", 'oklch', [0.7,0.25,145]),
     ("oklch(0.628 0.2577 29.23)", 'oklch', [0.628,0.2577,29.23]),
     ("oklch(50% 0.1 200deg)", 'oklch', [0.5,0.1,200]),
     ("oklch(80% 100% 90)", 'oklch', [0.8,0.4,90]),
     ("oklch(40% 0.3 0.75turn)", 'oklch', [0.4,0.3,270]),
     ("oklch(90% 0.05 1rad)", 'oklch', [0.9,0.05,math.degrees(1)]),
     ("oklch(0.99 0.3 120)", 'oklch', [0.99,0.3,120]),
     ("oklch(0.05 0.2 300)", 'oklch', [0.05,0.2,300]),
     # Lightness 1 as given is white, however the trip through sRGB rounds it.
     ("oklch(100% 0.05 250)", 'oklch', [1,0.05,250]),
     ("oklch(1 0.37 142)", 'oklch', [1,0.37,142]),
     ("oklab(100% -16.1501% 0.3252)", 'oklab', [1,-0.161501*0.4,0.3252]),
     ("oklch(0 0.1 30)", 'oklch', [0,0.1,30]),
     # hsl(): a negative saturation is 0; above 100% and lightness beyond 0..100% stay.
     ("hsl(60 200% 40%)", 'srgb', hsl_to_rgb(60, 200, 40)),
     ("hsl(120 150% 50%)", 'srgb', hsl_to_rgb(120, 150, 50)),
     ("hsl(300 120% 30%)", 'srgb', hsl_to_rgb(300, 120, 30)),
     ("hsl(200, 300%, 20%)", 'srgb', hsl_to_rgb(200, 300, 20)),
     ("hsl(0 50% 120%)", 'srgb', hsl_to_rgb(0, 50, 120)),
     ("hsl(30 80% -10%)", 'srgb', hsl_to_rgb(30, 80, -10)),
     ("hsl(30 -50% 60%)", 'srgb', hsl_to_rgb(30, 0, 60)),
    ]
    for text, space, c in rows:
        lin = to_lin_srgb(space, c)
        mapped = any(x < -0.5 / 255 or x > 1 + 0.5 / 255 for x in [gam_srgb(v) for v in lin])
        print('        {u"%s", 0x%s, %s},' % (text, convert(space, c), 'true' if mapped else 'false'))
    # Searches that pass through a chroma within the noticeable difference but
    # out of gamut, compared exactly.
    for sp, c, text in [('oklch', [0.45, 0.3, 95], 'oklch(0.45 0.3 95)'),
                        ('oklch', [0.6, 0.3, 265], 'oklch(0.6 0.3 265)'),
                        ('oklch', [0.75, 0.3, 265], 'oklch(0.75 0.3 265)'),
                        ('oklch', [0.3, 0.3, 200], 'oklch(0.3 0.3 200)'),
                        ('oklch', [0.6, 0.4, 150], 'oklch(0.6 0.4 150)'),
                        ('oklch', [0.75, 0.3, 330], 'oklch(0.75 0.3 330)'),
                        ('display-p3', [1, 0.5, 0], 'color(display-p3 1 0.5 0)'),
                        ('rec2020', [0.9, 0.1, 0.6], 'color(rec2020 0.9 0.1 0.6)'),
                        ('lab', [60, -90, 70], 'lab(60 -90 70)')]:
        print('        {u"%s", "%s"},' % (text, convert(sp, c)))
    for code in ['FF0000', '00FF00', '0000FF', '000000', 'FFFFFF', '808080', '336699', 'FFFF00',
                 '010000', '0A0B0C', 'E0E0E0', 'FE0000']:
        print('        {0x%s, "%s"},' % (code, oklch_text(code)))
    # The blend of a mapped colour: display-p3 red at alpha 0.5 over black.
    print([x * 255 * 0.5 for x in gamut_map('display-p3', [1, 0, 0])])
