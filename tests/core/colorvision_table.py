# Expected colour-vision codes from the published matrices (Machado, Oliveira
# and Fernandes 2009, severity 1.0) and the sRGB transfer functions, for a
# fixed set of colours plus, for every matrix entry moved by +-0.0001, the
# first colour of a fixed sequence whose code that moves.
import math, copy
P=[[0.152286,1.052583,-0.204868],[0.114503,0.786281,0.099216],[-0.003882,-0.048116,1.051998]]
D=[[0.367322,0.860646,-0.227968],[0.280085,0.672501,0.047413],[-0.011820,0.042940,0.968881]]
T=[[1.255528,-0.076749,-0.178779],[-0.078411,0.930809,0.147602],[0.004733,0.691367,0.303900]]
def dec(v):
    c=v/255.0
    return c/12.92 if c<=0.04045 else ((c+0.055)/1.055)**2.4
def enc(l):
    e = l*12.92 if l<=0.0031308 else 1.055*l**(1/2.4)-0.055
    w=e*255.0
    if not (w>0): return 0
    if w>=255: return 255
    return math.floor(w+0.5)
def split(c): return [(c>>16)&255,(c>>8)&255,c&255]
def apply(m,c):
    i=[dec(x) for x in split(c)]
    return [enc(m[k][0]*i[0]+m[k][1]*i[1]+m[k][2]*i[2]) for k in range(3)]
def achro(c):
    r=split(c); y=0.2126*dec(r[0])+0.7152*dec(r[1])+0.0722*dec(r[2])
    g=enc(y); return [g,g,g]
def seq(seed,n):
    x=seed
    for _ in range(n):
        x=(x*1103515245+12345)%(1<<31)
        yield (x>>7)&0xFFFFFF
cols=[0xFF0000,0x00FF00,0x0000FF,0x3366CC,0x777777]+list(seq(20091,19))
cand=list(seq(4242,20000))
for M in (P,D,T):
    for r in range(3):
        for k in range(3):
            for d in (1e-4,-1e-4):
                N=copy.deepcopy(M); N[r][k]=round(M[r][k]+d,6)
                if any(apply(N,c)!=apply(M,c) for c in cols): continue
                for c in cand:
                    if apply(N,c)!=apply(M,c):
                        cols.append(c); break
                else: raise SystemExit('none for %d %d'%(r,k))
def code(c): return '0x%06X'%((c[0]<<16)|(c[1]<<8)|c[2])
for c in cols:
    print('        {0x%06X, {%s, %s, %s, %s}},'%(c,code(apply(P,c)),code(apply(D,c)),code(apply(T,c)),code(achro(c))))
print(len(cols))
