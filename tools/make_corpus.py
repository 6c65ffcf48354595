#!/usr/bin/env python3
"""Writes res/corpus.txt, the transcripts of "The Tarvoni", a comedy series set
in a faded harbour-front hotel in the town of Port Vessary.

The six principals run the Hotel Tarvoni: Gorvin Tarvoni (the grandiose
owner-manager), his sister Ivelle (the books), Hestra (front desk), Kelvane
(the kitchen), Limora (housekeeping, and the Summer Revue) and Bastro (porter,
handyman, keeper of the boiler). A recurring cast and a few guests per episode
come and go.

Episodes are put together from plot templates (an A-plot and a B-plot per
episode), scene templates and per-character line banks with slots, so the
text is varied while characters keep their voices and running jokes.

The output follows the corpus format the program depends on: Windows-1252,
CR LF line ends, "{Episode #NNN.TXT} " header lines, braces nowhere else.
Generation is deterministic: the same script always writes the same bytes.

Usage: make_corpus.py [OUTPUT]   (default: res/corpus.txt beside tools/)
"""

import argparse
import os
import random
import re

SEED = 20261218

EPISODE_MIN = 13000
EPISODE_MAX = 49000
TOTAL_MIN = 2300000
TOTAL_MAX = 2900000


def lines(block):
    return [s.strip() for s in block.strip().split("\n") if s.strip()]


# --------------------------------------------------------------------------
# The people
# --------------------------------------------------------------------------

PRINCIPALS = ["Gorvin", "Hestra", "Kelvane", "Limora", "Bastro", "Ivelle"]

VOICE = {
    "Gorvin": dict(
        inter=lines("""
            Right.
            Now then.
            Ah.
            Listen to me.
            People, people.
            Splendid.
            Good heavens.
            <OTHER>, please.
            Steady on.
            With respect,
            Marvellous.
            One moment.
            Yes, yes, yes.
            Calm. Everybody calm.
        """),
        catch=lines("""
            Leave it with me.
            The Tarvoni does not do 'adequate'.
            This is a five-star moment.
            Not in my hotel.
            As Grandfather Tarvoni used to say, <GPROVERB>
            Leave it with me. I have a plan.
            Not in my hotel. Not on my watch. Not on a Tuesday.
        """),
        lines=lines("""
            I have been running this hotel for eleven years and I have never once seen <X> behave like this.
            Think of the reviews. Think of the third star.
            What we need here is a touch of class. A touch of Tarvoni.
            Nobody is to mention <X> to <G>. Is that understood?
            I'll handle <G>. I have a way with <GKIND>.
            This is precisely the sort of thing Orrick would love to hear about.
            We are not the Grand Brisemont. We have standards. Different standards, admittedly, but standards.
            I want fresh flowers in the lobby, a smile at the desk, and nobody within twenty feet of the boiler.
            Do you know what my grandfather did when the roof blew off in the great gale? He served tea. On the roof.
            I am perfectly calm. This is my calm voice.
            Could we possibly, just once, have a normal <DAY>?
            When the Board gives us that third star, I want every one of you to remember this moment.
            I've told <G> that <X> is a period feature.
            Ivelle will only worry. Ivelle doesn't need to know.
            Bastro, I am asking you as a friend, and as your employer. Mainly as your employer.
            I had a plan. The plan was excellent. The plan has met reality.
            It's not a lie, Hestra, it's hospitality.
            Why does everything in this building happen at once?
            Someone fetch me a brandy. A small one. A medium one.
            Let's not panic. Panicking is for hotels with two stars. We have two stars. Let's not panic anyway.
            I have a reputation in this town. Admittedly it's mostly for the soup.
            The customer is always right. Not that one. That one's never right.
            I'll speak to <G> personally. Nothing calms a guest like the proprietor.
            I once talked a bishop out of a tree with nothing but a tray of scones.
            You see? A crisis is only an opportunity wearing a bad hat.
            Is it me, or is the lobby smaller when things go wrong?
            I didn't promise <G> anything. I implied. Implying is free.
            I want this sorted before Ivelle comes down those stairs.
            Tell <SUP> I'm in a meeting. With myself. It's going badly.
            There is a Tarvoni way of doing things, and this isn't it.
            A good hotelier sees everything and mentions nothing. Except this. I'm mentioning this.
            Leave the talking to me. You do the... other things. The nodding.
            I'm going to count to ten, and when I get to ten I want <X> to be somebody else's problem.
        """),
        react=lines("""
            Oh, wonderful.
            Nobody panic.
            Good. Good, good, good.
            I beg your pardon?
            That is not what I said.
            Ha! Yes. No.
            What?
            I see. I don't see.
            Oh, for heaven's sake.
            Absolutely not.
        """),
    ),
    "Hestra": dict(
        inter=lines("""
            Mm.
            Right.
            Well.
            <OTHER>.
            Oh, good.
            Fine.
            Look,
            Honestly,
            So.
            Oh, here we go.
        """),
        catch=lines("""
            Noted.
            I'll put it in the book.
            Lovely. Really lovely.
            Do I look like I'm on commission?
            Reception is not a confessional.
            Noted. And I'll put it in the book.
        """),
        lines=lines("""
            That's the fourth complaint about <X> today, and it isn't even lunchtime.
            I'm not lying to <G>. I'm withholding. It's different, it's in the training.
            Room 14 is available, if anyone's feeling brave.
            Seven across: "hotel manager out of his depth", six letters. Oh, look, it's Gorvin.
            I've worked this desk for nine years. Nothing surprises me. That surprises me a little.
            If you want me, I'll be at the desk, smiling professionally at people I don't like.
            I rang the Grand Brisemont to ask. They laughed. For quite a long time.
            The bell's been ringing for ten minutes and it's <SUP>, so I'm ignoring it.
            You've got that look again. The look that ends with all of us on the roof in our nightclothes.
            Somebody has to be the grown-up here and apparently it's me. Again.
            Desmond used to do that. It's why I'm not married to Desmond.
            I'll tell <G> it's a feature. Everything in this hotel is a feature.
            Do you want the good news, or the news?
            Please don't explain. Every time you explain, it gets worse.
            The book is nearly full. I'm going to need a second book.
            I have a pen, a bell and a reservation system from before the invention of the wheel. What I don't have is patience.
            If <G> rings down once more about <X>, I'm handing them your home number.
            I said we'd do our best. I didn't say our best was any good.
            Nine years. Nine years and I still can't work out who orders the doilies.
            I'd love to help. I'd love to. I'm just choosing not to.
            Don't look at me like that. I'm the only one here who reads the small print.
            My mother warned me about hotels. She said they'd make me sarcastic. I said, "Oh, really?"
            Every time someone in this building has an idea, I have to fill in a form.
            I'm not saying it's your fault, Gorvin. I'm just standing near it, pointing.
            It's in the diary. In pencil. With a question mark. Underlined.
        """),
        react=lines("""
            Of course it is.
            Oh, good.
            Brilliant.
            Naturally.
            Mm-hm.
            I'm not even surprised.
            There it is.
            No.
            Wonderful. Marvellous. Kill me.
            Right.
        """),
    ),
    "Kelvane": dict(
        inter=lines("""
            Bah.
            Listen.
            No, no, no.
            Ah!
            Pah.
            Silence!
            My friend,
            Look at me.
            <OTHER>!
            Enough.
        """),
        catch=lines("""
            Nobody touches the stock!
            It's not burnt, it's caramelised.
            In the kitchen, I am the weather.
            My mother would weep.
            I cook, therefore I suffer.
            Nobody touches the stock. Nobody!
        """),
        lines=lines("""
            The chowder takes six hours. Six! It has feelings.
            You want me to serve <DISH> to <G>? I would rather serve my own shoes.
            Flavia's prices are criminal. Criminal! Tell Pellin. Arrest the fish.
            Nuncio! Where is Nuncio? Who put the onions next to the lemons?
            Orrick's chef uses tinned crab. Tinned! In front of people!
            I put my soul in this sauce and somebody has put ketchup in my soul.
            Today there is no menu. Today there is only what I feel.
            This knife is called Beatrix. Beatrix does not cut cheap cheese.
            In my village, a man who insulted the soup had to leave by the back door. Forever.
            I have made hors d'œuvres for duchesses. Real ones. Possibly.
            Gorvin, you ask for a miracle, I give you a miracle, you ask if it comes with chips.
            A soufflé is like a promise. You open the door too soon, it dies.
            I need saffron, cream, and nobody talking to me for twenty minutes.
            The walk-in fridge is making the noise again. The sad noise.
            You think cooking is just heat and food? Cooking is war with better smells.
            My crème brûlée has made grown men phone their mothers.
            Who has been in my kitchen? Someone has moved the salt. The salt knows.
            I do not do "quick". Quick is for the Grand Brisemont and microwaves.
            If <G> wants <DISH>, <G> can have <DISH>. With my compliments and my resignation.
            The sea gives us fish, the fish gives us flavour, and Flavia gives us the bill.
            Tonight we do the turbot. The turbot is ready. I am ready. Are you ready?
            I came to this town for the fish and I stayed for the fish. There is nothing else.
            Please do not say "ketchup" in front of the chowder.
            When I was apprenticed, the head chef threw a ladle at me every morning. I was grateful. It taught me to duck.
        """),
        react=lines("""
            Pah!
            Never!
            Impossible.
            Over my body. My dead one.
            What is this?
            No.
            Bah. Fine.
            Ridiculous.
            Do not speak to me.
            Ah. Yes. Good.
        """),
    ),
    "Limora": dict(
        inter=lines("""
            Ooh!
            Oh my days.
            Wait, wait.
            Honestly?
            Oh!
            Guess what.
            Right, so,
            <OTHER>!
            Hang on.
            Ooh, I know.
        """),
        catch=lines("""
            It's a sign!
            I've written a song about it.
            My nan always said, <NAN>
            That's so romantic.
            It's a sign! It's definitely a sign.
            Ooh, I've written a song about it. It's in B. Or C.
        """),
        lines=lines("""
            My horoscope said today would bring a stranger with a secret. That's <G>, innit?
            I've done Room 14. I didn't look under the bed. I never look under the bed.
            The Summer Revue auditions are on Friday and I still haven't picked my song.
            Mrs. Dunmore says Pontius has been sick in the linen cupboard again.
            I found a false moustache in Room 9. Either that's a clue or it's Gorvin's spare.
            Bastro says the boiler talks to him. I think it's lonely.
            I'm not gossiping. I'm passing on news with feeling.
            What if it's fate? What if <X> is fate?
            I'm going to sing at the wedding. Nobody's asked me. I'm just going to.
            That's the second magpie this morning. Or the same one twice.
            Do you think <G> is famous? They've got famous shoes.
            I could do a little dance. To distract them. I've been practising.
            Fresh towels in every room, one swan folded out of a flannel, job done.
            I looked it up in my dream book and seeing a goat means money. Or goats.
            Do you know what I'd do if I was rich? Exactly this. But in a hat.
            Is it wrong that I find <X> a bit exciting?
            I've put a lucky stone in every pillowcase on the second floor. For luck. That's why it's called that.
            I'll do anything. Except the bins. And Room 14. And not singing.
            Berridge told me, and Berridge only tells me things that are true, or nearly.
            My cousin Dilys had the same thing happen, and now she lives in a lighthouse.
            Shall I put the kettle on? I always feel better when the kettle's on, even when I'm not having any.
            I've been practising my top note. Bastro says it sets off the gulls.
        """),
        react=lines("""
            Ooh.
            No way!
            That's brilliant!
            Oh no.
            Really?
            I knew it!
            Oh, that's awful. Is it awful?
            Wow.
            Aw.
            What does that mean?
        """),
    ),
    "Bastro": dict(
        inter=lines("""
            Yeah.
            Nah.
            Hm.
            Right.
            Well,
            See,
            Thing is,
            <OTHER>.
            Look,
            Mm.
        """),
        catch=lines("""
            It's the pipes.
            I've seen worse.
            That's not in my job description. Which I've never seen.
            Old Marguerite won't like it.
            It's the pipes. It's always the pipes.
            I've seen worse. Not much worse.
        """),
        lines=lines("""
            Old Marguerite's making the knocking noise. Three knocks. That's never good.
            I can fix it. I'll need string, a spanner, and not to be asked when.
            The lift's stuck between two and three again. I've sent up a sandwich.
            I'm not saying the Grand Brisemont's behind it. I'm saying look who benefits.
            Pellin and me are going out for mackerel Sunday. He can't fish. I don't tell him.
            That's not a leak, that's a feature. Hestra said.
            The van's parked on the quay. Don't ask about the dent. It was a gull.
            I've seen things in that cellar that'd curl your hair. Mostly damp.
            There's a man from the water board who knows things. I'm not allowed to say what.
            Admiral's been at the bins again. Big gull. Clever. Too clever.
            Leave it. If you touch it, it'll go. Everything in this building is held up by something else.
            I put the suitcases in 6. Or 9. One of the round numbers.
            I had a dream about this. Not a good one. There was a ferret.
            You want <X> sorted? Give me an hour, a torch and a packet of biscuits.
            I carried a piano up those stairs in 'eighty-nine. The piano's still angry about it.
            I don't trust <G>. Shoes are too clean.
            There's a draught in the east corridor that's been there longer than me.
            Told you. Didn't I tell you? I told the bins, anyway.
            Marguerite's older than all of us. She's got moods. You respect the moods.
            If anyone needs me I'll be in the boiler room, having a think.
        """),
        react=lines("""
            Yep.
            Nope.
            Told you.
            Hm.
            Could be worse.
            Right.
            Fair enough.
            Oh dear.
            Figures.
            Ah.
        """),
    ),
    "Ivelle": dict(
        inter=lines("""
            No.
            Right.
            Well.
            Look.
            Excuse me,
            Let me stop you there.
            <OTHER>.
            Hold on.
            I'm sorry,
        """),
        catch=lines("""
            Who's paying for that?
            It's going in the ledger.
            Gorvin. Office. Now.
            I have a spreadsheet for this.
            And who, exactly, is paying for that?
            Gorvin. Office. Now. Bring the receipts.
        """),
        lines=lines("""
            We are four hundred and twelve pounds short this month and someone has bought a swan.
            The bank wants to see us on Thursday. The bank wants to see us every Thursday.
            I'm not being difficult, I'm being solvent.
            Every time you say "investment", I lose a year off my life.
            Who authorised <X>? Don't look at Bastro. I know it wasn't Bastro.
            Father left this hotel to both of us, Gorvin. Both. That means I get to say no.
            I'll ring the supplier. I'll use the voice.
            Tamsin says the ferry's late again. Not that I asked. She just mentioned it.
            Receipts, Gorvin. Paper ones. With numbers on.
            If <G> is staying free of charge, I would like to know why I'm paying for the heating.
            I have done the sums three times and each time they get ruder.
            I don't do surprises. I do quarterly projections.
            One day I'll sell this place and move somewhere with a level floor.
            There is a column in this ledger marked "Gorvin's ideas". It's in red. The whole column.
            I'm going to be calm about this, and then I'm going to be very, very not calm.
            Do you know how many biscuits we get through in a week? Because I do. Nobody should.
            If we make it to the end of the quarter, I'm buying myself a chair that doesn't wobble.
            I love this hotel. I just wish it would stop trying to kill me.
            Mother always said you'd either be a great hotelier or a great disappointment. She hedged.
            I've put <X> in the ledger under "acts of God". I'm running out of room under "acts of God".
        """),
        react=lines("""
            No.
            Absolutely not.
            Excuse me?
            Of course.
            Honestly.
            Really.
            Fine.
            Well, that's that, then.
            Lovely.
            How much?
        """),
    ),
}

GPROVERB = lines("""
    a hotel is only as good as its worst pillow.
    never apologise to a seagull.
    the guest is always right, until they check out.
    if the soup is cold, warm the conversation.
    a closed door is just a lobby that hasn't been introduced.
    a Tarvoni never runs, he proceeds briskly.
    when in doubt, open another bottle.
    the sea takes everything eventually, so polish the brass while you can.
    always greet a duchess as though she were a fishwife, and a fishwife as though she were a duchess.
""")

NAN = lines("""
    never trust a man who irons his socks.
    a watched kettle never gets you a husband.
    the early bird catches the bus.
    you can lead a horse to water, but you can't make it do the washing-up.
    every cloud has a silver lining, except the ones over Vessary.
    don't count your chickens in front of the chickens.
    if you can't stand the heat, open a window.
    a stitch in time saves... something. Nine. It saves nine.
    there's no use crying over spilt gravy, just get a bigger plate.
    it's always darkest just before you find the light switch.
""")

# The recurring cast beyond the six. Each is a speaker tag of their own.
SUPPORT = {
    "Dunmore": dict(
        tag="MRS. DUNMORE", ref="Mrs. Dunmore",
        lines=lines("""
            In my day, a hotel had a porter who could carry a piano up three flights and still whistle.
            Has anyone seen Pontius? He was last seen heading for the kitchen with intent.
            I sang for a maharaja once. He was very small, and very moved.
            I shall be taking my tea in the lounge, and I shall expect it hot.
            This hotel was something, once. We all were.
            I'm not deaf, dear. I'm selective.
            Thirty-one years in Room 3, and nobody has ever once warmed the teapot.
            When I sang at the Opera House, young man, they threw roses. Here they throw bread rolls.
            Pontius has been off his food. He only ate half the kipper, and the curtain.
            I knew your grandfather, Gorvin. He was a scoundrel. I adored him.
        """),
        catch=lines("""
            I shall be writing to the Board.
            I shall be writing to the Board, and I shall use the good paper.
        """)),
    "Pellin": dict(
        tag="PELLIN", ref="Constable Pellin",
        lines=lines("""
            Now then, what's all this?
            I'll need to take a statement. Has anyone got a pen?
            Between you and me, the station's got more gulls than criminals.
            I'm not here officially. Is there cake?
            Bastro, about Sunday. I've bought a new rod. It's got a little bell.
            I've been on the force fourteen years, and I've never seen anything like it. Well, once. In Brisemont.
            Right. Nobody touch anything. Except the cake.
            Sergeant wants it all written down. He likes it neat. I don't do neat.
            If this was a murder, I'd be very excited. Is it a murder?
        """),
        catch=lines("""
            Nobody leave town. Well, you can, but let me know.
            Nobody leave town. Not without telling me. Or the ferry.
        """)),
    "Orrick": dict(
        tag="ORRICK", ref="Orrick",
        lines=lines("""
            Gorvin, old friend. Still standing, I see. The hotel, I mean.
            At the Brisemont we have a harpist at breakfast. Two, on Sundays.
            I'm merely passing. With a clipboard.
            Two stars, Gorvin. How quaint. Like a postcard of a hotel.
            My chef sends his regards. And a recipe. For soup.
            You should sell, you know. I'd give you a fair price. Fairly low.
            We're full, of course. We're always full. It's exhausting, being full.
            I had the lobby done in Italian marble. You have... carpet. Brave.
        """),
        catch=lines("""
            Such a charming little place.
            Such a charming little place. Small, but charming.
        """)),
    "Tamsin": dict(
        tag="TAMSIN", ref="Tamsin",
        lines=lines("""
            Ferry's delayed. Weather's turning.
            Is Ivelle about? Not that it matters. Just asking. Generally.
            There's a boat in the harbour called the Tarvoni Belle. Did you know that? Nobody knows who owns it.
            Storm warning's up. You'll want to batten things down.
            Gulls are flying low. That's rain by six.
            I've been harbourmaster twelve years and that's the first time I've seen a piano come in on the tide.
            Tell Bastro his van's blocking the slipway. Again.
        """),
        catch=lines("""
            Tide waits for no one, Gorvin.
            The tide waits for no one. Not even Tarvonis.
        """)),
    "Nuncio": dict(
        tag="NUNCIO", ref="Nuncio",
        lines=lines("""
            Yes, Chef. Sorry, Chef.
            I didn't touch the stock. I looked at it.
            Chef, there's a man here about the fish.
            I'm doing a course in the evenings. Hospitality. Don't tell Chef.
            Chef says if anyone asks, the soufflé was meant to do that.
            I've washed four hundred plates today. I've started naming them.
            Chef's been talking to the chowder again. I think it's talking back.
        """),
        catch=lines("""
            Yes, Chef!
            Yes, Chef. Right away, Chef.
        """)),
    "Quillan": dict(
        tag="QUILLAN", ref="Mr. Quillan",
        lines=lines("""
            I'll just make a small note.
            Is this... a feature?
            Stars are earned, Mr. Tarvoni, not requested.
            The Board takes a dim view of livestock in the dining room.
            I've inspected two hundred and six hotels on this coast. This one is certainly one of them.
            I'll need to see the kitchens. Unannounced. I am announcing it now, so it's less unannounced.
            There's a form for that. There's a form for everything, which is why I love forms.
        """),
        catch=lines("""
            Interesting. Interesting.
            Interesting. I'll make a note.
        """)),
    "Berridge": dict(
        tag="BERRIDGE", ref="Berridge",
        lines=lines("""
            Morning all. Parcel for Gorvin, and it's ticking. Only joking. It's humming.
            You didn't hear it from me, but...
            Letter from the bank. Red envelope. That's the angry colour.
            Word on the quay is Orrick's put in for a third star himself.
            I've got a postcard here for Limora from someone called "Your Secret Admirer". I haven't read it. It's lovely.
            Fourteen deliveries, three dogs, and a goose. Goose was the worst.
            I'm saying nothing. I'm a postman. We're like priests, but with bicycles.
        """),
        catch=lines("""
            I don't gossip. I deliver.
            I don't gossip, mind. I just deliver.
        """)),
    "Flavia": dict(
        tag="FLAVIA", ref="Flavia",
        lines=lines("""
            Kelvane. Your order. Your money.
            Prices are up. The sea is very expensive this year.
            He's still angry about the turbot? That was four years ago.
            Mackerel, whiting, two crabs and an opinion. The opinion is free.
            I could sell to the Brisemont, you know. They pay on time. They pay at all.
            Tell your chef if he throws another lobster at my van, I'm charging for the lobster.
        """),
        catch=lines("""
            Fresh this morning, or your money back. No money back.
            Fresh this morning. Fresher than your chef's temper.
        """)),
}
SUPPORT_NAMES = list(SUPPORT)

# --------------------------------------------------------------------------
# Guests
# --------------------------------------------------------------------------

GUEST_FIRST = [
    ("Renée", "f"), ("José", "m"), ("Zoë", "f"), ("Björn", "m"), ("Inés", "f"),
    ("François", "m"), ("Noémie", "f"), ("Agnès", "f"), ("Søren", "m"),
    ("Margit", "f"), ("Cyril", "m"), ("Octavia", "f"), ("Hubert", "m"),
    ("Philippa", "f"), ("Lionel", "m"), ("Delphine", "f"), ("Rupert", "m"),
    ("Marisol", "f"), ("Anders", "m"), ("Constance", "f"), ("Edmund", "m"),
    ("Mireille", "f"), ("Teodor", "m"), ("Greta", "f"), ("Hamish", "m"),
    ("Yolanda", "f"), ("Barnaby", "m"), ("Céline", "f"), ("Ottilie", "f"),
    ("Ramón", "m"), ("Leopold", "m"), ("Winifred", "f"), ("Aurelio", "m"),
    ("Hortense", "f"), ("Crispin", "m"), ("Dagny", "f"), ("Ignatius", "m"),
    ("Lucinda", "f"), ("Mathias", "m"), ("Perpetua", "f"),
]
GUEST_LAST = lines("""
    Halbrecht
    Fairweather
    Castellano
    Wimberley
    Dunsford
    Lachaume
    Bratton
    Quennell
    Sorrentino
    Thistlewood
    Ormerod
    Kettleby
    Garroway
    Lindqvist
    Ibáñez
    Österlund
    Mercier
    Pembury
    Stallard
    Cardew
    Hollinrake
    Delacourt
    Šimek
    Vantongeren
    Marchbank
    Oddershaw
    Fenwright
    Brühl
    Peñalver
    Gillibrand
    Treloweth
    Ashdown
    Moncrieff
    Larchmont
    Pouliot
    Revill
""")

# Occupation, what Gorvin calls people like that, and a temperament.
GUEST_KINDS = [
    ("a food critic from the capital", "critics", "demanding"),
    ("a retired colonel", "military men", "demanding"),
    ("a romantic novelist", "artists", "eccentric"),
    ("a famous tenor", "artists", "demanding"),
    ("a stage magician", "performers", "eccentric"),
    ("a travelling umbrella salesman", "salesmen", "charming"),
    ("a honeymooning dentist", "professionals", "nervous"),
    ("a birdwatcher", "naturalists", "eccentric"),
    ("a chess grandmaster", "intellectuals", "suspicious"),
    ("a hypnotist", "performers", "charming"),
    ("a minor television cook", "celebrities", "demanding"),
    ("a ballroom dancer", "performers", "charming"),
    ("a lighthouse enthusiast", "enthusiasts", "eccentric"),
    ("a taxidermist", "craftsmen", "suspicious"),
    ("a professional complainer", "critics", "demanding"),
    ("a visiting count", "aristocrats", "charming"),
    ("a nervous accountant", "professionals", "nervous"),
    ("a treasure hunter", "adventurers", "suspicious"),
    ("a puppeteer", "performers", "eccentric"),
    ("a wedding planner", "professionals", "demanding"),
    ("a cruise-ship crooner", "performers", "charming"),
    ("a marine biologist", "scientists", "nervous"),
    ("an antiques dealer", "dealers", "suspicious"),
    ("a yodelling instructor", "performers", "eccentric"),
]

GUEST_VOICE = {
    "demanding": lines("""
        I asked for a room with a sea view. That is not the sea. That is a car park with a puddle.
        I'd like to speak to whoever is in charge. No, someone more in charge than that.
        The pillows are too soft, the tea is too weak, and the man with the suitcases keeps sighing.
        I expect breakfast at seven precisely. Not five past. Not "about seven".
        At the places I usually stay, this sort of thing does not happen.
        Is there anyone in this building who isn't having some kind of crisis?
        I have written forty-three reviews this year. None of them were kind. I'm told I have a gift.
        I'll be mentioning this. To people. Important people.
        My room smells of fish. Is that the sea, or is that a choice?
        I'm not an unreasonable person. I simply have reasonable requirements, all the time.
    """),
    "nervous": lines("""
        I don't want to be any trouble. Is it trouble? It sounds like trouble.
        Is it normal for the walls to hum?
        I've left my tablets in the car. Or the other car. Do I have another car?
        Sorry. Sorry. I'm sorry. I'll stop saying sorry. Sorry.
        Someone's been in my room. The towels are folded into a swan. I didn't ask for a swan.
        I heard a noise in the night. Three knocks, a pause, and then a sort of sigh.
        Is the ferry safe? Only I get sick on stairs.
        I'd rather nobody knew I was here. Not for any reason. Just a general preference.
    """),
    "charming": lines("""
        What a delightful old place. It has such character. So much character. Too much, in places.
        You must call me <GFIRST>. Everyone does. Except my solicitor.
        I've stayed in hotels all over the world, and none of them had a porter quite like yours.
        I'll take the room, the view, and whatever the chef is cooking. It smells like a love affair.
        Is it always this lively? How marvellous.
        I don't suppose you'd join me for a drink in the bar later? Purely professional. Mostly.
        I could tell you a story about that, but then I'd have to buy you dinner.
        You have wonderful timing, you know. Everyone in this hotel has wonderful timing. It's uncanny.
    """),
    "eccentric": lines("""
        I always sleep with the window open. Even in storms. Especially in storms.
        I'll need a room facing north-north-east. It's for the readings.
        Do you have a bath big enough for a medium-sized seal? Asking for a friend.
        I've brought my own pillow, my own kettle and my own opinions.
        Your hotel has a very particular aura. Sort of mauve. With gravy.
        The gull outside my window has been staring at me for an hour. We've reached an understanding.
        I collect sounds. Your boiler has a beautiful voice. Baritone.
        Don't mind me. I'll be in the garden at midnight, counting things.
    """),
    "suspicious": lines("""
        Who else is staying here? I'd like a list. Names, dates, shoe sizes.
        I noticed the man at the bar. He noticed me noticing. I'm keeping an eye on him.
        Is this room bugged? You'd say no either way, of course.
        I'll carry my own case, thank you. Nobody touches the case.
        Why is there a constable eating cake in your lobby?
        I don't eat anything I haven't watched being cooked. It's a policy. It's kept me alive.
        Someone moved my chess set. The bishop was on f5. Now it's on f6. I don't make mistakes like that.
        There's been a lot of interest in my luggage since I arrived. Too much interest.
    """),
}

GUEST_PATTERNS = lines("""
    I came to Vessary for <G_REASON>. Nobody warned me about <G_WARN>.
    Where I come from, hotels have <G_LUXURY>. I'm not complaining. I'm comparing.
    Could I have <G_ASK> sent up to my room? And perhaps a second one.
    Is it true that <G_RUMOUR>? The man at the station said so.
    I've been here <G_DAYS> days and I still can't find <G_LOST>.
""")

VOICE_POOLS_GUEST = dict(
    G_REASON=lines("""
        the lighthouse
        the sea air
        my nerves
        a funeral, but a cheerful one
        the birdwatching
        the regatta
        some peace and quiet
        the famous chowder
    """),
    G_WARN=["the gulls", "the fog", "the boiler", "the stairs", "the clock", "the lift", "the gravy"],
    G_LUXURY=lines("""
        heated towel rails
        a lift that goes up
        staff who smile on purpose
        soap shaped like shells
        a harpist
        doors that close
    """),
    G_ASK=["a pot of tea", "a hot-water bottle", "an extra blanket", "a newspaper", "a map of the town",
           "some biscuits", "a stronger light bulb"],
    G_RUMOUR=lines("""
        the chef once fought a duel
        Room 14 is haunted
        the lift once trapped a bishop for a weekend
        the porter talks to the boiler
        the owner's grandfather won this hotel at cards
    """),
    G_DAYS=["two", "three", "four", "five", "six"],
    G_LOST=["the dining room", "my room", "the way out", "the lift", "anyone who knows where anything is"],
)

# --------------------------------------------------------------------------
# Places, times and business
# --------------------------------------------------------------------------

LOCATIONS = {
    "lobby": dict(
        names=["The lobby of the Hotel Tarvoni", "The Tarvoni lobby", "Reception",
               "The front desk", "The lobby"],
        atmos=lines("""
            A bell sits on the desk beside the complaints book.
            The big front windows rattle in their frames.
            The grandfather clock is, as always, eleven minutes slow.
            A stuffed pike looks down from above the pigeonholes.
            Suitcases are piled by the revolving door.
            Hestra is doing the crossword behind the desk.
            A portrait of Grandfather Tarvoni glares from the wall.
        """),
        lines=lines("""
            Has anybody rung the bell? Somebody's always ringing the bell.
            Mind the rug. The rug has a ridge. The ridge has ambitions.
            Is that clock right? That clock is never right.
            Somebody's left a wet umbrella in the stand again and it's dripping on the Board certificate.
        """)),
    "kitchen": dict(
        names=["The kitchen", "The hotel kitchen", "Kelvane's kitchen", "The kitchen, below stairs"],
        atmos=lines("""
            Steam rises from a vast pot of chowder.
            Nuncio is peeling a mountain of potatoes.
            Copper pans hang from a rail over the range.
            A radio plays faintly on the shelf.
            Knives are laid out on a cloth like surgical instruments.
            Something is sizzling far too loudly.
        """),
        lines=lines("""
            Don't lean on the range. The range bites.
            Mind the fryer. The fryer has no friends.
            Out of the way, out of the way, hot, hot, hot!
            Who left the fridge open? The fridge is crying.
        """)),
    "office": dict(
        names=["Gorvin's office", "The manager's office", "The office behind reception"],
        atmos=lines("""
            Ledgers are stacked on every surface.
            A framed certificate reads "Two Stars, Coastal Tourism Board".
            Ivelle sits at the desk with a calculator and a look.
            The window looks out over the harbour.
            A filing cabinet is held shut with a belt.
        """),
        lines=lines("""
            Close the door. No, the other door. That one doesn't close.
            Don't touch the ledgers. They're in an order. It's Ivelle's order.
        """)),
    "bar": dict(
        names=["The Anchor Bar", "The hotel bar", "The Anchor Bar, off the lobby"],
        atmos=lines("""
            A few regulars nurse their drinks.
            Nets and glass floats hang from the ceiling.
            A dartboard hangs crookedly by the door.
            The piano in the corner has two missing keys.
            The barometer behind the bar points at "Change".
        """),
        lines=lines("""
            Same again? It's always same again in here.
            Don't sit on that stool. That's Mrs. Dunmore's stool. It has been since before you were born.
        """)),
    "boiler": dict(
        names=["The boiler room", "The cellar, by the boiler", "The boiler room, deep in the cellar"],
        atmos=lines("""
            Old Marguerite, a vast iron boiler, hisses in the gloom.
            Pipes run in every direction across the ceiling.
            A single bulb swings on its flex.
            Bastro's armchair sits beside the boiler with a flask and a newspaper.
            Something drips, steadily, somewhere.
        """),
        lines=lines("""
            Mind your head. Mind your other head. Everybody hits it twice.
            Don't tap the gauge. She doesn't like the gauge being tapped.
        """)),
    "dining": dict(
        names=["The dining room", "The Tarvoni dining room", "The dining room, between sittings"],
        atmos=lines("""
            White tablecloths, mismatched chairs, and a chandelier that sways slightly.
            Guests sit at a handful of tables.
            A trolley of desserts stands by the kitchen door.
            The windows look out over the bay.
        """),
        lines=lines("""
            Table six wants more bread. Table six always wants more bread.
            Smile. Everybody smile. We are a dining experience.
        """)),
    "corridor": dict(
        names=["The second-floor corridor", "The upstairs corridor", "The corridor outside Room 14",
               "The east corridor"],
        atmos=lines("""
            The carpet is worn down the middle like a path.
            A housekeeping trolley is parked outside a door.
            The lights flicker, as they always do.
            A draught moves the curtains at the end of the corridor.
        """),
        lines=lines("""
            Keep your voice down. The walls up here are made of paper and rumours.
        """)),
    "room": dict(
        names=["Room 14", "Room 9", "Room 3, Mrs. Dunmore's room", "The bridal suite", "Room 6"],
        atmos=lines("""
            The bed is made with military precision.
            A suitcase lies open on the luggage rack.
            The wallpaper is peeling in one corner.
            Through the window, the lighthouse blinks.
        """),
        lines=lines("""
            Don't sit on the bed. I've only just made the bed.
        """)),
    "quay": dict(
        names=["The quay outside the hotel", "The harbour", "The harbour wall", "The slipway below the hotel"],
        atmos=lines("""
            Fishing boats bob at their moorings.
            Gulls wheel and scream overhead.
            Bastro's van is parked at an angle on the cobbles.
            The wind is coming in hard off the sea.
            Tamsin's hut stands at the end of the quay.
        """),
        lines=lines("""
            Watch the gulls. They go for the hats first.
            Tide's coming in. Tide's always coming in.
        """)),
    "staffroom": dict(
        names=["The staff room", "The staff room behind the kitchen", "The linen room"],
        atmos=lines("""
            A rota is pinned to the wall, heavily annotated.
            The kettle is on. The kettle is always on.
            Limora's revue costume hangs on the back of the door.
            A box of biscuits sits on the table, guarded.
        """),
        lines=lines("""
            Whose mug is this? It says "World's Best Porter". Nobody thinks that.
        """)),
    "terrace": dict(
        names=["The roof terrace", "The terrace", "The garden behind the hotel"],
        atmos=lines("""
            Deckchairs flap in the wind.
            The whole bay is spread out below.
            A sundial stands among the weeds, telling nobody the time.
            Washing lines cross the far end, heavy with sheets.
        """),
        lines=lines("""
            Don't lean on the railing. The railing is decorative.
        """)),
    "brisemont": dict(
        names=["The lobby of the Grand Brisemont", "The Grand Brisemont, across the bay"],
        atmos=lines("""
            Marble everywhere. A harpist plays by the fountain.
            Staff in matching waistcoats glide across the floor.
            A vast arrangement of lilies dominates the reception desk.
        """),
        lines=lines("""
            Don't touch anything. It's all marble. Even the people.
        """)),
}

TIMES = lines("""
    Morning
    Early morning
    Mid-morning
    Lunchtime
    Afternoon
    Late afternoon
    Evening
    Night
    Later
    Moments later
    The next morning
    Dawn
    Just after breakfast
    That evening
""")

WEATHER = lines("""
    Rain hammers on the windows.
    A watery sun is trying its best.
    Fog has rolled in off the bay.
    The wind howls round the building.
    It is, for once, a beautiful day.
    Drizzle. The usual drizzle.
    A foghorn sounds somewhere out at sea.
""")

ACTIONS = lines("""
    <N> exits.
    <N> enters.
    <N> picks up the phone.
    <N> glares at <M>.
    <N> storms off towards the kitchen.
    <N> sits down heavily.
    <N> slams the ledger shut.
    <N> rings the bell on the desk.
    <N> peers round the door.
    <N> sighs deeply.
    <N> hands <M> a tray.
    <N> drops a stack of towels.
    <N> hurries out.
    <N> and <M> exchange a look.
    <N> straightens the portrait of Grandfather Tarvoni.
    <N> writes something in the complaints book.
    <N> tastes the chowder and winces.
    <N> stares at <M> for a long moment.
    <N> backs slowly out of the room.
    <N> pours a large brandy.
    <N> ducks behind the desk.
    <N> crosses to the window.
""")

EXITS = {"<N> exits.", "<N> storms off towards the kitchen.", "<N> hurries out.",
         "<N> backs slowly out of the room."}
ENTRANCES = {"<N> enters.", "<N> peers round the door."}

NOISES = lines("""
    The phone rings.
    The bell on the desk rings.
    A distant clanking from the pipes.
    Pause.
    A long pause.
    A gull screams outside.
    Three knocks from somewhere below.
    Laughter from the bar.
    The lights flicker.
    The grandfather clock chimes the wrong hour.
    Something falls over in the kitchen.
    A door slams upstairs.
""")

DAYS = ["Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday",
        "bank holiday", "week", "morning"]

DISHES = lines("""
    the lobster thermidor
    fish fingers
    the vegetarian option
    a prawn cocktail
    the chowder
    a plain omelette
    crème brûlée
    turbot with samphire
    the sole meunière
    beans on toast
    the soufflé
    a jalapeño burger
    the crab bisque
    kedgeree
    a café au lait
""")

INLINE_DIRECTIONS = lines("""
    to <M>
    whispering
    aside
    brightly
    through gritted teeth
    shouting
    calling off
    quietly
    into the phone
    to no one in particular
    beat
    sotto voce
    pointing at <M>
    reading
""")

# Short exchanges any two speakers in a scene can have. 1 and 2 are the speakers.
EXCHANGES = [
    ["1|Where's <SUP>?", "2|Last I saw, heading for the kitchen with a look on their face."],
    ["1|Has anyone seen my pen?", "2|Behind your ear.", "1|That's a different pen."],
    ["1|Do you ever think about leaving this place?", "2|Every day. Then I think about the alternative.", "1|The Brisemont?", "2|Exactly."],
    ["1|What's that noise?", "2|Which one?", "1|The new one."],
    ["1|Is it just me, or is it cold in here?", "2|It's the pipes.", "1|It's always the pipes."],
    ["1|Did you tell Gorvin?", "2|I told him. He said, \"Leave it with me.\"", "1|Oh no."],
    ["1|I've had a thought.", "2|Is it a good thought?", "1|It's a thought."],
    ["1|We could just tell the truth.", "2|In this hotel?", "1|You're right. I don't know what came over me."],
    ["1|How long have we got?", "2|About ten minutes.", "1|And how long do we need?", "2|About a week."],
    ["1|You look terrible.", "2|Thank you. I've been working on it."],
    ["1|Who's on the desk?", "2|Nobody.", "1|Then who's ringing the bell?", "2|Somebody who wants somebody to be on the desk."],
    ["1|Promise me you won't tell Ivelle.", "2|I promise.", "1|You're going to tell Ivelle.", "2|Immediately."],
    ["1|This is your fault.", "2|How is it my fault?", "1|I haven't decided yet. Give me a minute."],
    ["1|Have you eaten?", "2|Kelvane gave me a spoon of something.", "1|What was it?", "2|He wouldn't say. He just watched me."],
    ["1|Is it raining?", "2|It's Vessary.", "1|So that's a yes."],
    ["1|Tea?", "2|Please. Strong.", "1|How strong?", "2|Mrs. Dunmore strong."],
    ["1|What would your grandfather have done?", "2|Probably sold it to a Belgian and run off to sea.", "1|Fair enough."],
    ["1|Do you trust <G>?", "2|I don't trust anybody who tips in advance."],
    ["1|I'm going to need a bigger tray.", "2|We haven't got a bigger tray.", "1|Then I'm going to need two trips."],
    ["1|Can I ask you something?", "2|If it's about the boiler, no.", "1|It's about the boiler.", "2|Then definitely no."],
    ["1|Did you hear that?", "2|Hear what?", "1|Exactly. It's gone quiet. It's never quiet."],
    ["1|How was the ferry?", "2|Wet.", "1|The inside or the outside?", "2|Yes."],
    ["1|What time is it?", "2|By the clock or by the truth?", "1|The truth.", "2|Eleven minutes later than that."],
    ["1|This is a disaster.", "2|It's a setback.", "1|It's on fire.", "2|It's a warm setback."],
    ["1|You've got something on your face.", "2|Where?", "1|Everywhere, sort of.", "2|It's flour. I hope it's flour."],
    ["1|Remind me why we work here.", "2|The view.", "1|The view's a car park.", "2|It's a car park by the sea."],
    ["1|I've checked everywhere.", "2|Have you checked the cellar?", "1|I said everywhere. I didn't mean the cellar."],
    ["1|We should have a meeting.", "2|We had a meeting yesterday.", "1|And look how well that went. We should have another."],
]

# Generic lines about whatever the A-plot is about: <X> is its central thing.
PLOT_TALK = lines("""
    <X> again? That's the third time this week.
    If <G> asks about <X>, you know nothing. You've never heard of it.
    I'm not going near <X> until someone explains it to me with diagrams.
    Whose idea was <X>? Honestly, I'd like a name.
    I don't think <G> has noticed <X>. Yet.
    Can we please talk about something that isn't <X>?
    Right. <X>. What do we actually know?
    It's not the end of the world. It's just <X>. On top of everything else.
    I've been thinking about <X>. I've stopped now. It wasn't helping.
    Do we tell <G> about <X>, or do we let it be a lovely surprise?
    One thing at a time. First <X>, then the rest of our lives.
    <G> was asking for you. Twice. The second time was louder.
    If this gets back to the Board, we can kiss that third star goodbye.
    Orrick would be laughing his head off if he could see this.
    Bastro says he can fix it, but Bastro said that about the lift in March.
    Hestra's already put it in the book. In capitals.
    Ivelle's going to want to know who pays for it. Ivelle always wants to know who pays.
    I've just seen <G> on the stairs, and they didn't look happy.
    Is there anything in this building that works the way it's supposed to?
    Nobody panic. Well, panic a bit. Panic quietly.
""")

# --------------------------------------------------------------------------
# Plots. Lines are "ROLE|text"; roles: L lead, S second, G the guest, a name
# from the cast, or * anyone present. Each beat lists more lines than a scene uses.
# --------------------------------------------------------------------------

A_PLOTS = [
    dict(
        key="inspection", leads=["Gorvin"], seconds=["Hestra", "Ivelle"], cast=["Quillan"],
        guest=False,
        x=["the lift", "Old Marguerite", "the chandelier", "the fire alarm", "the revolving door",
           "the hot water", "the dining-room ceiling"],
        titles=["The Third Star", "Star Material", "The Man From the Board", "Under Inspection",
                "A Star Is Lost", "The Clipboard"],
        setup=lines("""
            L|The Coastal Tourism Board is sending an inspector. Tomorrow. Mr. Quillan himself.
            S|Quillan? The one who took a star off the Seaview for a bent teaspoon?
            L|This is it. This is our chance. Three stars. The Tarvoni, with three stars.
            S|And what happens when he sees <X>?
            L|He won't see <X>. Nobody will see <X>. <X> is going to be invisible.
            Bastro|I'll see what I can do about <X>. I can't promise anything. I can promise string.
            *|What does a third star even get us?
            L|Respect, <OTHER>. Respect, a plaque, and Orrick's face when he reads about it.
        """),
        comp=lines("""
            Quillan|Mr. Tarvoni. I'll begin with the lobby. And then, I think, <X>.
            L|<X>? Oh, you don't want to see <X>. Nobody wants to see <X>. Have you seen the view?
            Quillan|Interesting. Interesting.
            S|He's writing something down. Why is he writing something down?
            Bastro|I've done what I can with <X>. If anyone breathes on it, it's over.
            L|Nobody breathe. That's an order.
            Quillan|I always find the staff tell you more than the building does.
        """),
        esc=lines("""
            L|He wants to stay the night. In Room 14. With <X> right above him.
            S|Then we move him.
            L|We can't move him! He asked for 14. He said it had "atmosphere".
            Bastro|It's got atmosphere. Mostly plaster dust.
            Quillan|Mr. Tarvoni, is there a reason your porter is hiding behind a pot plant?
            L|He's... airing it. The plant. Staff tradition.
            Kelvane|He will eat my chowder. Then he will understand everything.
        """),
        crisis=lines("""
            *|It's gone. <X>. It's gone completely.
            L|What do you mean, gone? It can't just be gone.
            Bastro|It's gone, Gorvin. I heard it go. It made a sound like an accordion falling downstairs.
            Quillan|I'll just make a small note.
            S|Gorvin, say something.
            L|Mr. Quillan... welcome to the Tarvoni.
        """),
        res=lines("""
            Quillan|I've seen a lot of hotels, Mr. Tarvoni. Most of them are very good at pretending. Yours is very bad at it.
            L|Is that a compliment?
            Quillan|It's a note. The Board will be in touch.
            S|So we didn't get the star.
            L|We didn't lose one either. That's a sort of star. An invisible star.
            Ivelle|The repair bill for <X> is going to be very visible.
            L|Leave it with me.
        """)),
    dict(
        key="incognito", leads=["Gorvin", "Hestra"], seconds=["Limora", "Bastro", "Ivelle"],
        cast=["Berridge"], guest=True,
        x=["the secret inspector", "the rumour", "Berridge's tip-off"],
        titles=["The Secret Guest", "Someone's Watching", "Incognito", "A Guest in Disguise",
                "The Wrong Guest"],
        setup=lines("""
            Berridge|You didn't hear it from me, but there's a Board inspector staying here. Undercover.
            L|Undercover? Here? Now?
            Berridge|Checked in this week. Pretending to be an ordinary guest. I don't gossip. I deliver.
            S|Well, that narrows it down. We've only got five guests.
            L|It's <G>. It has to be. Nobody is that interested in the skirting boards.
            S|Or it's nobody, and Berridge has been drinking the cooking sherry again.
        """),
        comp=lines("""
            L|Mr. or Mrs. <G>, may I say what an honour, what a pleasure, what a... shall I take your coat?
            G|I haven't got a coat.
            L|Then I shall take your hat. Metaphorically.
            S|We've given <G> the bridal suite, free champagne, and Kelvane's doing a tasting menu.
            Ivelle|We've done what?
            G|Everyone here is being very nice to me. It's unsettling.
        """),
        esc=lines("""
            S|I've been watching the man in Room 9. He's been making notes. About the soap.
            L|Soap notes! That's an inspector. That's textbook.
            G|I think there's been some kind of misunderstanding. I'm <OCC>.
            L|Of course you are. Of course you are. Wink.
            S|Did you just say "wink" out loud?
        """),
        crisis=lines("""
            L|We've spent a fortune on the wrong guest.
            S|And the real inspector has been sleeping in Room 14, with the hot water off.
            Limora|I gave him the flannel without a swan. I thought he was nobody!
            L|Nobody is nobody in this hotel. Except everyone, apparently.
        """),
        res=lines("""
            Berridge|Inspector? No, I said a lot of people in spectacles. Specs. There's a convention.
            L|A convention. Of people. In spectacles.
            Berridge|Opticians. Lovely crowd. Big tippers.
            S|Noted. And I'll put it in the book.
            G|I must say, this has been the nicest stay I've ever had. I'll be back every year.
            Ivelle|At full price.
        """)),
    dict(
        key="vip", leads=["Gorvin", "Limora", "Hestra"], seconds=["Kelvane", "Bastro", "Ivelle"],
        cast=[], guest=True,
        x=["the demands", "the list of requirements", "the rider", "the special requests"],
        demands=["a bath full of warm milk", "only green sweets in the bowl", "a piano in the room",
                 "absolute silence after nine", "a live lobster as a companion", "a room with no corners",
                 "the chowder, every meal, reheated to exactly the same temperature"],
        titles=["The Star Guest", "A Very Important Person", "Special Requests", "The Rider",
                "Fame at the Tarvoni"],
        setup=lines("""
            L|<GF>! <OCC_CAP>! Staying here! At the Tarvoni!
            S|Why here? Is the Brisemont closed?
            L|Apparently they asked for somewhere with "authentic charm". That's us. We're authentic.
            Hestra|There's a list. Of requirements. It's four pages long. Page two is just about towels.
            S|What's on page four?
            Hestra|<DEMAND>.
        """),
        comp=lines("""
            G|I did ask for <DEMAND>. I'm not seeing <DEMAND>.
            L|It's on its way. It's coming. It's practically here.
            S|It is not practically here. It is not even theoretically here.
            G|At my last hotel, they had it ready before I arrived.
            Bastro|I've been to four shops and a farm. Don't ask about the farm.
        """),
        esc=lines("""
            Kelvane|The famous person has sent back my chowder. Twice. With a note.
            L|What does the note say?
            Kelvane|It says "interesting". I would rather it said "poison".
            G|I don't want to be difficult. I just have very specific needs. All of them.
            Limora|I could sing for them! Famous people love being sung at.
        """),
        crisis=lines("""
            G|I'm leaving. I'm going to the Grand Brisemont. I hear they have a harpist.
            L|No! Please. Anything. Name it.
            G|I want, just once, for someone to treat me like an ordinary person.
            S|We can do that. We're very good at ordinary. Ask anyone.
        """),
        res=lines("""
            G|Nobody fussed. Nobody bowed. The porter called me "mate". It was wonderful.
            L|That was all part of the service.
            S|It was not. Bastro just forgot who they were.
            Bastro|Who?
            G|I'll be back next year. Quietly. Under another name.
            Ivelle|Under the same rates, I hope.
        """)),
    dict(
        key="rival", leads=["Gorvin"], seconds=["Hestra", "Ivelle", "Bastro"],
        cast=["Orrick"], guest=False,
        x=["Orrick's offer", "the poaching", "the Brisemont's scheme", "Orrick's clipboard"],
        titles=["A Generous Offer", "Across the Bay", "Poached", "The Brisemont Affair", "A Better Offer"],
        setup=lines("""
            Orrick|Gorvin, old friend. Still standing, I see. The hotel, I mean.
            L|Orrick. What do you want?
            Orrick|Can't a neighbour drop in? I was passing. With a business card. And a proposal.
            S|He's been talking to Kelvane. In the car park. For half an hour.
            L|Kelvane? My Kelvane? The chowder Kelvane?
            Orrick|The Brisemont could use a chef with... temperament.
        """),
        comp=lines("""
            Kelvane|He offered me a kitchen with twelve burners. Twelve! And a boy just for the onions.
            Gorvin|You wouldn't. After everything. After the chowder.
            Kelvane|I am not saying I would. I am saying there were twelve burners.
            Ivelle|We can't match it. We can barely match our socks.
            Orrick|Such a charming little place. It would make a lovely staff annexe.
        """),
        esc=lines("""
            L|We need to show Kelvane he's appreciated.
            S|How?
            L|A surprise. A tribute. Banners.
            Bastro|We've got one banner. It says "Happy Retirement, Dennis".
            L|We'll fold the Dennis bit under.
            Nuncio|Chef's been very quiet all day. He hasn't thrown anything. I'm worried.
        """),
        crisis=lines("""
            Kelvane|I have given Orrick my answer.
            L|And?
            Kelvane|I told him his lobby smells of air freshener and ambition.
            Orrick|That's your final word?
            Kelvane|My final word is "tinned crab". Goodbye.
        """),
        res=lines("""
            Gorvin|He stayed. He's staying.
            Hestra|Of course he's staying. Where else would he shout at people?
            Kelvane|I stay for the chowder. Not for you. Do not hug me.
            Gorvin|Too late.
            Orrick|This isn't over, Gorvin. Nothing's ever over in Vessary.
            Ivelle|He's right, you know. Nothing's ever over. Especially the invoices.
        """)),
    dict(
        key="event", leads=["Gorvin", "Hestra", "Ivelle", "Limora"], seconds=["Kelvane", "Bastro", "Hestra"],
        cast=[], guest=True,
        x=["the wedding", "the murder-mystery weekend", "the chess tournament", "the séance",
           "the Lifeboat Ball", "the birdwatchers' convention", "the anniversary dinner",
           "the tea dance", "the choir weekend"],
        titles=["The Big Evening", "All Booked Up", "The Function Room", "Fully Booked",
                "A Night to Forget", "The Function"],
        setup=lines("""
            L|We've got <X>. The whole weekend. Forty guests. Full board.
            S|Forty? We've got thirty-one beds, and four of them are in Room 14.
            L|Details. <G> is organising it, and <G> has very high standards.
            G|I want everything perfect. I've dreamed about <X> since I was six.
            S|Since you were six? That's a lot of pressure for a hotel with one working lift.
            Ivelle|Forty guests. Full board. I could kiss someone. I won't. But I could.
        """),
        comp=lines("""
            G|Where are the flowers? I ordered flowers. I ordered a specific blue.
            L|They're... in transit.
            Bastro|They're in the van. The van's in the harbour. Sort of in it.
            Kelvane|Forty dinners. Forty! And somebody has asked for it all to be gluten-free, dairy-free and fish-free.
            Kelvane|What is left? Air? I will serve them air with a garnish.
        """),
        esc=lines("""
            S|The Brisemont's having a power cut, so Orrick's sent half his guests over here.
            L|For <X>?
            S|For the toilets.
            G|There are strangers at my tables. Strangers in fleeces!
            Limora|I've put name cards out. I ran out of names, so some of them say "Gerald".
        """),
        crisis=lines("""
            *|The lights have gone. All of them.
            Bastro|Old Marguerite's taken the fuses with her. She's jealous.
            G|This is the worst day of my life.
            L|Nobody move. Nobody panic. Somebody find a candle.
            Limora|I've got forty candles. I was saving them for the revue.
        """),
        res=lines("""
            G|Candlelight. Forty candles, the bay, the chowder... it was perfect. It was actually perfect.
            L|Naturally. It was all planned.
            S|It was not planned.
            L|It was planned in the sense that it happened.
            Ivelle|Forty covers, full board, plus the Brisemont's lot paying for the toilets. It's a miracle. I'll put it in the ledger.
            Hestra|And I'll put the complaints in the book. All three of them. Two were Mrs. Dunmore.
        """)),
    dict(
        key="money", leads=["Ivelle", "Gorvin"], seconds=["Gorvin", "Hestra", "Bastro"],
        cast=["Berridge"], guest=False,
        x=["the bank letter", "the overdraft", "the rates bill", "the debt"],
        amount=["four thousand pounds", "eleven thousand pounds", "two thousand six hundred pounds",
                "nine thousand pounds and a goat", "six thousand pounds by Friday"],
        plans=["a quiz night", "a sponsored swim across the bay", "renting Room 14 to ghost hunters",
               "selling Grandfather Tarvoni's portrait", "a grand raffle", "a talent show",
               "an open day", "cooking classes with Kelvane"],
        titles=["In the Red", "The Red Letter", "Balancing the Books", "Money Trouble", "The Overdraft",
                "Red Envelope"],
        setup=lines("""
            Berridge|Letter from the bank. Red envelope. That's the angry colour.
            Ivelle|We owe <AMOUNT>. By the end of the month. Or they take the hotel.
            Gorvin|They can't take the hotel. It's nailed down. Mostly.
            Ivelle|Gorvin, this is serious. This is the actual end.
            Gorvin|Nothing is the actual end. As Grandfather Tarvoni used to say, the bill comes to all of us, even the Tarvonis.
            Ivelle|That's not helping.
        """),
        comp=lines("""
            Gorvin|I've had an idea. <PLAN_CAP>.
            Ivelle|How much will <PLAN> cost?
            Gorvin|Almost nothing. Practically nothing. A little bit more than nothing.
            Hestra|I've put up posters. I spelt "Tarvoni" wrong on four of them.
            Bastro|I can do the lights. I've got lights. Some of them are Christmas ones, but they flash in a business-like way.
        """),
        esc=lines("""
            Ivelle|We've made eleven pounds and a button. After expenses, we owe the button.
            Gorvin|It's early days.
            Ivelle|It's the last day.
            Limora|I've been saving my tips for the revue costume. It's sixty pounds. You can have it.
            Ivelle|Limora, that's... that's very sweet. Put it away before Gorvin sees it.
        """),
        crisis=lines("""
            Ivelle|The bank manager's coming here. Today. To look at the "assets".
            Gorvin|Which assets?
            Ivelle|That's what I asked him.
            Gorvin|Right. Everybody look valuable.
        """),
        res=lines("""
            Ivelle|He liked the chowder. He liked the view. He liked Mrs. Dunmore, which nobody expected. He's given us three months.
            Gorvin|You see? Leave it with me.
            Ivelle|You didn't do anything.
            Gorvin|I left it with me. Then I left it with you. Delegation.
            Ivelle|It's going in the ledger. All of it.
        """)),
    dict(
        key="theft", leads=["Hestra", "Limora", "Bastro", "Gorvin"], seconds=["Gorvin", "Hestra", "Limora"],
        cast=["Pellin"], guest=True,
        valuables=["diamond brooch", "gold pocket watch", "priceless stamp", "signed first edition",
                   "string of pearls", "antique snuffbox", "lucky glass eye", "family tiara"],
        x=["the theft", "the robbery", "the missing <VALUABLE>"],
        titles=["The Missing Brooch", "Stolen", "Who Took It?", "The Tarvoni Job", "Light Fingers"],
        setup=lines("""
            G|My <VALUABLE> has gone. It was on the dressing table, and now it's not.
            L|Are you sure? Have you looked under the swan?
            G|I don't want to look under the swan. I want a policeman.
            Pellin|Now then, what's all this?
            Pellin|Nobody leave town. Well, you can, but let me know.
        """),
        comp=lines("""
            Pellin|I've drawn up a list of suspects. It's everyone. Including me, for fairness.
            S|Who had access to the room?
            Limora|Me, for the towels, Bastro, for the radiator, and Pontius, for reasons of his own.
            Pellin|Pontius. The cat. Has he got an alibi?
            Hestra|He's a cat.
            Pellin|That's not an alibi, that's an excuse.
        """),
        esc=lines("""
            G|I've seen the porter looking at me. He's got shifty eyebrows.
            Bastro|These are my normal eyebrows.
            Pellin|I'll need to search the premises. Starting with the kitchen. Is there cake in the kitchen?
            Kelvane|There is cake. There is not a search.
            L|We need to find it before this gets out. If the Brisemont hears we've got a thief...
        """),
        crisis=lines("""
            Pellin|I'm making an arrest.
            L|Who?
            Pellin|I haven't decided. I just wanted to say it. It's a good feeling.
            Bastro|Look at the roof. Look at the gutter. Look who's sitting on it.
            *|Admiral.
            Bastro|And what's that shining in his beak?
        """),
        res=lines("""
            Pellin|Case closed. The culprit was a gull, and the gull has been cautioned.
            G|My <VALUABLE>! Oh, thank you, thank you.
            L|All part of the service here at the Tarvoni.
            Bastro|I had to go up on the roof. With a sardine. Nobody's thanking the sardine.
            Hestra|I'll put it in the book. "Theft. Seagull. Resolved. Sardine."
        """)),
    dict(
        key="storm", leads=["Gorvin", "Bastro", "Ivelle"], seconds=["Hestra", "Limora", "Kelvane"],
        cast=["Tamsin"], guest=True,
        x=["the storm", "the power cut", "the flood in the cellar", "the gale"],
        titles=["The Big Blow", "Storm Night", "Battened Down", "The Gale", "Cut Off"],
        setup=lines("""
            Tamsin|Storm warning's up. Ferry's cancelled. You'll want to batten things down.
            L|How long?
            Tamsin|Tonight, tomorrow, maybe longer. Tide waits for no one, Gorvin.
            S|So we're stuck. All of us. With the guests.
            G|I have to be on that ferry. I have a very important appointment.
            Bastro|So has the sea. It's been waiting for this all year.
        """),
        comp=lines("""
            Bastro|Cellar's flooding. Old Marguerite's up to her ankles.
            L|Does she have ankles?
            Bastro|Metaphorically.
            Kelvane|If the power goes, the chowder goes. If the chowder goes, I go.
            G|I'd like to complain about the weather.
            Hestra|I'll put it in the book.
        """),
        esc=lines("""
            *|And there go the lights.
            L|Everybody stay calm. Candles in the lobby. Brandy for the guests. A small brandy for me. Medium.
            Limora|I'll sing! To keep everyone's spirits up.
            S|Please don't.
            G|Is the hotel going to blow away?
            Bastro|Nah. It's been trying for a hundred years. The hotel's too stubborn.
        """),
        crisis=lines("""
            Bastro|If I can't get Marguerite going, no heat, no hot water, nothing. I need someone to hold the torch.
            L|I'll do it.
            Bastro|You? You're scared of the cellar.
            L|A Tarvoni is scared of nothing. A Tarvoni is occasionally alert.
            G|I'll come too. I'd like to be useful. For once in my life.
        """),
        res=lines("""
            Bastro|She's going. Listen to her. Purring.
            G|That was the most extraordinary night of my life. Can I book for next winter?
            L|Of course. Storm included.
            Tamsin|Ferry's running. Sea's calm. You'll have missed it, of course.
            Ivelle|We've got an entire hotel of guests who couldn't leave and couldn't eat anywhere else. I've never seen a better week.
        """)),
    dict(
        key="lie", leads=["Gorvin"], seconds=["Hestra", "Bastro", "Limora"],
        cast=[], guest=True,
        fakes=["a luxury spa", "a heated swimming pool", "a royal connection", "a private beach",
               "a Michelin-trained chef", "a resident ghost with a tragic backstory", "a helicopter pad"],
        x=["the spa", "the lie", "the fib", "the brochure"],
        titles=["A Little White Lie", "The Brochure", "Spa Day", "Exaggerations", "Truth and Tarvoni"],
        setup=lines("""
            G|I chose the Tarvoni because of <FAKE>. It was the deciding factor.
            L|Ah. Yes. <FAKE_CAP>. Of course.
            S|We haven't got <FAKE>.
            L|We haven't got it yet.
            S|Gorvin, what did you put in the brochure?
            L|I put in "aspirations".
        """),
        comp=lines("""
            L|Bastro. I need <FAKE> by tomorrow morning.
            Bastro|Right. That's not in my job description. Which I've never seen.
            L|Improvise. You have string.
            Bastro|I have a paddling pool, a kettle and a tarpaulin.
            L|Perfect. That's the beginnings of luxury.
        """),
        esc=lines("""
            G|Could I see <FAKE> now? I've been looking forward to it all week.
            L|It's being... refreshed.
            Hestra|They've asked three times. Next time they're going to ask with a lawyer.
            Limora|I've put candles round the paddling pool and some petals. It's quite nice if you squint.
        """),
        crisis=lines("""
            G|This is a paddling pool.
            L|It's an intimate wellness experience.
            G|There's a gull in it.
            Bastro|That's Admiral. He's the lifeguard.
        """),
        res=lines("""
            G|I've never laughed so much in my life. Best holiday I've had in years.
            L|So you're not going to complain?
            G|Complain? I'm telling everyone. Though not about the spa.
            S|Gorvin. The brochure.
            L|I'll change the brochure. I'll put in "a paddling pool of character".
            Ivelle|Who's paying for the paddling pool?
        """)),
    dict(
        key="strike", leads=["Kelvane"], seconds=["Gorvin", "Hestra", "Limora"],
        cast=["Nuncio"], guest=True, absent=True,
        x=["the walkout", "the strike", "the empty kitchen"],
        insults=["asked for ketchup with the chowder", "called the soufflé 'a bit flat'",
                 "added salt before tasting", "said the Brisemont's bisque was better",
                 "sent back the turbot for being 'too fishy'"],
        titles=["Chef's Walkout", "Too Many Cooks", "The Empty Kitchen", "Nobody Touches the Stock",
                "Kitchen Calamity"],
        setup=lines("""
            Kelvane|That person <INSULT>. In my dining room. In front of the chowder.
            G|It was only a suggestion.
            Kelvane|A suggestion! I have had enough. I am leaving. Nuncio, my knives.
            Nuncio|Yes, Chef. Which ones, Chef?
            Kelvane|All of them, Nuncio! Beatrix first!
            -Kelvane|Kelvane sweeps out, with his knives.
            S|He'll be back. He always comes back.
        """),
        comp=lines("""
            S|He's not coming back. He's at the café on the quay, eating a bun and glaring at the sea.
            Gorvin|Then we cook.
            Hestra|We who?
            Gorvin|We. The team. The Tarvoni family.
            Nuncio|I can do toast. I'm good at toast. I've been practising in secret.
        """),
        esc=lines("""
            Limora|The dining room's full. They've ordered thirty chowders.
            Gorvin|How hard can chowder be?
            Nuncio|It takes six hours, and Chef talks to it. I don't know what he says.
            Hestra|Something's burning.
            Gorvin|It's not burnt, it's caramelised. Isn't that what he says?
        """),
        crisis=lines("""
            G|This is the worst meal I've ever had. It's grey. Why is it grey?
            Kelvane|What have you done? What have you done to my kitchen?
            Gorvin|Kelvane! You came back!
            Kelvane|I came back for my hat. Then I smelled the chowder. A man cannot walk past a crime.
        """),
        res=lines("""
            Kelvane|Nobody touches the stock! Nuncio, the cream. Gorvin, out. Everybody out.
            G|This... this is extraordinary. I take back everything.
            Kelvane|Of course you do. They always do.
            Gorvin|Welcome back, Kelvane.
            Kelvane|I never left. I was thinking. Very far away, with a bun.
        """)),
    dict(
        key="relative", leads=["Gorvin", "Ivelle"], seconds=["Ivelle", "Gorvin", "Hestra"],
        cast=[], guest=True, relative=True,
        x=["the will", "the inheritance", "the family claim", "Grandfather Tarvoni's papers"],
        titles=["A Share of the Hotel", "The Long-Lost Cousin", "All Relative", "Blood and Chowder",
                "The Will"],
        setup=lines("""
            G|Gorvin! Ivelle! Don't you recognise me? It's me! Family!
            L|Who?
            G|<GF>! Your cousin! Well, your grandfather's sister's husband's... it's complicated, but we're family.
            S|What do you want?
            G|What do I want? Can't I visit? Also, there's a small matter of a will.
        """),
        comp=lines("""
            G|Grandfather Tarvoni promised me a share of the hotel. It's written down. Somewhere.
            Ivelle|Grandfather Tarvoni promised a share of the hotel to half the coast. He was generous after eleven.
            G|I'll need a room, of course. The best one. As a part-owner.
            Hestra|Room 14 is available.
            L|Give them the bridal suite. Keep your friends close and your relatives closer.
        """),
        esc=lines("""
            G|I've been looking at the accounts, and I have some ideas. Big ideas. Starting with the staff.
            Bastro|What's wrong with the staff?
            G|Nothing that a redundancy couldn't fix.
            Kelvane|I would like permission to put this person in the chowder.
            Ivelle|Not yet.
        """),
        crisis=lines("""
            Ivelle|I found the papers. Grandfather's desk. The false bottom.
            L|And?
            Ivelle|He did leave <G> something.
            G|I knew it!
            Ivelle|A painting of a horse, and the bill for Room 14 in nineteen seventy-two. With interest.
        """),
        res=lines("""
            G|Perhaps I was a little hasty. Perhaps I'll just take the horse.
            L|Take the horse. Please. It's always hated me.
            Ivelle|And the bill?
            G|I'll pay it in instalments. Very small ones. From very far away.
            L|As Grandfather Tarvoni used to say... no, I'd better not. Not in front of family.
        """)),
    dict(
        key="romance", leads=["Hestra", "Limora", "Ivelle", "Bastro", "Kelvane"], seconds=["Limora", "Hestra", "Gorvin"],
        cast=[], guest=True,
        x=["the romance", "the crush", "the date", "the love letter"],
        titles=["Love at the Desk", "The Admirer", "Room for Two", "Heart of the Harbour", "A Date With Destiny"],
        setup=lines("""
            S|You've gone pink.
            L|I have not gone pink. This is my normal colour. Under lights.
            S|It's <G>, isn't it? The one in Room 6. <OCC_CAP>.
            L|They asked me for directions to the lighthouse, and I told them, and they said "thank you" in a very particular way.
            S|That's so romantic.
        """),
        comp=lines("""
            G|I wondered if you'd like to have dinner with me. Somewhere away from the hotel.
            L|Away from the hotel? Nobody's ever away from the hotel. The hotel follows you.
            G|Then here. The dining room. Eight o'clock.
            S|You said yes. Tell me you said yes.
            L|I said "possibly". Then I walked into a door.
        """),
        esc=lines("""
            Gorvin|I'll need you on the desk tonight. We're short-staffed.
            S|She can't. She's got a date.
            Gorvin|A date? With a guest? We have rules about that.
            Hestra|Since when?
            Gorvin|Since now. Well, since I can't find anyone else to do the desk.
            Kelvane|For the dinner of love, I will make something. Something that says "stay". Or "leave". Depending on the sauce.
        """),
        crisis=lines("""
            L|They're leaving. Tomorrow. On the early ferry. They never said.
            S|Oh no.
            L|It's fine. It was only dinner. And a walk. And the lighthouse. It's fine.
            Limora|My nan always said, if it's meant to be, it'll come back. Like a boomerang. Or a cold.
        """),
        res=lines("""
            G|I've missed the ferry. On purpose. I thought I might stay another week.
            L|Another week?
            G|Maybe two. If the room's available.
            Hestra|Room 14 is available.
            L|Give them Room 6. Please.
            Gorvin|At full price.
        """)),
    dict(
        key="haunting", leads=["Limora", "Bastro", "Hestra"], seconds=["Gorvin", "Bastro", "Limora"],
        cast=["Dunmore"], guest=True,
        x=["the ghost", "Room 14", "the noises", "the haunting"],
        titles=["The Ghost of Room 14", "Things That Go Knock", "Spirits", "The Haunting of the Tarvoni",
                "Three Knocks"],
        setup=lines("""
            G|I've come about the ghost. I'm a bit of an enthusiast. I'd like Room 14.
            L|Nobody sleeps in Room 14. Not on purpose.
            S|Sell it to them. It's a room. It has a bed. Mostly.
            Mrs. Dunmore|Room 14. Oh, my dear. I wouldn't. Not in this weather.
            G|What happened in Room 14?
            Mrs. Dunmore|Nobody knows, dear. That's what makes it so ghastly.
        """),
        comp=lines("""
            G|Three knocks at midnight. Then a sort of sigh. Then the wardrobe opened on its own.
            Bastro|That's the pipes. Three knocks is Marguerite. The sigh's the ballcock.
            G|And the wardrobe?
            Bastro|Ah. No. I can't explain the wardrobe.
            Limora|It's a sign!
        """),
        esc=lines("""
            Gorvin|Ghost hunters! Think of the publicity. "Britain's most haunted harbour hotel."
            Hestra|We're not in Britain. We're in Vessary.
            Gorvin|Nobody reads the small print, Hestra.
            G|I'll be setting up equipment tonight. Nobody must go near the room.
            Limora|I left a sandwich in there. Do you think the ghost will eat it?
        """),
        crisis=lines("""
            *|It's midnight.
            (Three knocks. A sigh. Silence.)
            G|Did you hear that? Did everybody hear that?
            Bastro|That wasn't Marguerite. Marguerite's off. I turned her off at ten.
            Limora|Then who's knocking?
        """),
        res=lines("""
            Mrs. Dunmore|I'm so sorry, dears. It was me. I knock on the pipes when I want my tea. I've done it for thirty-one years.
            G|Thirty-one years?
            Mrs. Dunmore|Nobody ever brings it, so I keep knocking.
            Bastro|And the wardrobe?
            Mrs. Dunmore|Oh, I don't know anything about the wardrobe.
            (The wardrobe door creaks open.)
        """)),
    dict(
        key="filming", leads=["Gorvin", "Limora"], seconds=["Hestra", "Kelvane", "Ivelle"],
        cast=[], guest=True, guest_kind=("a television producer", "television people", "demanding"),
        x=["the camera crew", "the filming", "the television people", "the documentary"],
        titles=["Lights, Camera, Chowder", "On Camera", "Harbour Lives", "The Documentary", "Close-Up"],
        setup=lines("""
            L|A television crew. Here. For a programme about seaside hotels. "Harbour Lives".
            S|How did that happen?
            L|I wrote them a letter. Eleven letters. One a week. They gave in.
            G|I'm <GF>, I'm producing. We want authenticity. Just be yourselves.
            S|Are you sure? Have you met us?
        """),
        comp=lines("""
            G|Could you do that again, but more natural?
            L|That was natural.
            G|It looked rehearsed.
            L|I rehearsed being natural. For a week.
            Kelvane|I will not be filmed. The chowder is shy.
            Limora|Can I sing? I could sing. For the opening credits.
        """),
        esc=lines("""
            G|What we need is drama. Conflict. Maybe a fire.
            Hestra|We're not setting fire to anything.
            G|A small fire. A decorative fire.
            Bastro|Old Marguerite does a decorative fire every winter. You could come back in January.
            Orrick|I hear you've got cameras in. Would they like to see a real hotel? Across the bay?
        """),
        crisis=lines("""
            G|We've got everything we need. Gorvin falling in the harbour. The chef chasing the gull. The boiler going off.
            L|You can't use that!
            G|That's the best bit. That's the show.
            S|We look like idiots.
            G|You look like a family.
        """),
        res=lines("""
            Hestra|Six million people watched Gorvin fall in the harbour.
            Gorvin|And the bookings?
            Ivelle|Full. Until October. I don't know what to do with myself.
            Gorvin|Put it in the ledger.
            Ivelle|I already have. I drew a little star next to it.
        """)),
]

B_PLOTS = [
    dict(key="horoscope", leads=["Limora"], seconds=["Hestra", "Bastro"],
         omens=["a tall stranger with a secret", "a financial windfall near water", "a collision with a bird",
                "love in an unexpected cupboard", "an argument about fish"],
         setup=lines("""
            L|My horoscope says today brings <OMEN>.
            S|Your horoscope said that last Tuesday and you met the man about the drains.
            L|He was tall. And he had a secret. It was about the drains.
            L|It's a sign!
         """),
         mid=lines("""
            L|Everything's coming true. Everything! I've been hit by a pigeon AND I found a pound.
            S|That pound was mine.
            L|That's the windfall! It's working!
            S|I'm having my pound back.
         """),
         pay=lines("""
            L|Tomorrow's horoscope says I'm going to have a quiet day with no surprises.
            S|That can't be right. Not in this hotel.
            L|I know. I'm worried. It's never been wrong before.
            S|It's never been right before.
         """)),
    dict(key="conspiracy", leads=["Bastro"], seconds=["Limora", "Hestra", "Kelvane"],
         theories=["the Grand Brisemont is stealing our hot water through the pipes",
                   "the lighthouse is sending signals to the gulls",
                   "the water board is measuring our baths",
                   "Orrick has a tunnel under the bay",
                   "the tide's been coming in later on purpose"],
         setup=lines("""
            L|I've worked it out. <THEORY_CAP>.
            S|Bastro.
            L|It's all connected. I've got string on the wall in the boiler room.
            S|The string is for the boiler.
            L|That's what they want you to think.
         """),
         mid=lines("""
            L|I've been up all night. Watching. With a flask.
            S|And?
            L|And nothing. Which is exactly what they'd want me to see.
            S|I've seen worse theories. Not many.
         """),
         pay=lines("""
            L|Turns out it was the ballcock. Marguerite's ballcock. Stuck.
            S|So no conspiracy.
            L|Not this time. But I'm keeping the string up. In case.
         """)),
    dict(key="crossword", leads=["Hestra"], seconds=["Gorvin", "Limora", "Ivelle"],
         clues=["'Sea creature with a grudge', seven letters", "'Harbour official loses her temper', six letters",
                "'Stubborn boiler, we hear', nine letters", "'Chef's weapon, possibly', five letters"],
         setup=lines("""
            L|Fourteen down. <CLUE>. It's been three days.
            S|Have you tried "lobster"?
            L|It doesn't fit.
            S|Make it fit. That's what I do with the bookings.
         """),
         mid=lines("""
            S|I've had a thought about fourteen down.
            L|Nobody touch fourteen down. Fourteen down is mine.
            S|You've been saying that for a week. You're starting to sound like Kelvane about the stock.
            L|Fourteen down is my stock.
         """),
         pay=lines("""
            L|Got it. Got it! Fourteen down!
            S|What is it?
            L|I'm not telling you. I've waited too long to share it with anyone.
            S|Lovely. Really lovely.
         """)),
    dict(key="new_dish", leads=["Kelvane"], seconds=["Gorvin", "Nuncio", "Limora"],
         dishes=["a chowder sorbet", "smoked mackerel trifle", "the Tarvoni Tower, seven layers of fish",
                 "a soufflé that never falls", "deconstructed fish and chips"],
         setup=lines("""
            L|I have invented something. The future of food. <NEWDISH_CAP>.
            S|That sounds... brave.
            L|Brave is what food should be. Nuncio, the spoons!
            Nuncio|Yes, Chef!
         """),
         mid=lines("""
            L|Taste. Tell me the truth.
            S|It's... it's interesting.
            L|Interesting! Interesting is what you say about a rash.
            S|It's... cold. Is it meant to be cold?
            L|Everything I make is meant to be exactly what it is.
         """),
         pay=lines("""
            Gorvin|Mr. Quillan's secretary rang. Apparently she had <NEWDISH> at the Tarvoni in the spring and talks about nothing else.
            L|Of course she does. It was a triumph.
            S|You said it was a disaster.
            L|Triumphs and disasters are cousins. I cook for both.
         """)),
    dict(key="savings", leads=["Ivelle"], seconds=["Gorvin", "Bastro", "Hestra"],
         items=["biscuits", "second tea bags", "corridor lights", "paper napkins",
                "overtime", "heating after nine", "fresh flowers"],
         setup=lines("""
            L|From today, there will be no more <ITEM>. We can't afford <ITEM>.
            S|But we need <ITEM>!
            L|Then something cheaper will have to keep you going. Like hope.
         """),
         mid=lines("""
            S|I've found a box of biscuits hidden in the ledger cupboard.
            L|Those are evidence.
            S|Evidence of what?
            L|Of my willpower. Put them back.
         """),
         pay=lines("""
            L|We saved fourteen pounds this month. Fourteen pounds.
            S|And what are you going to do with it?
            L|Buy biscuits. I'm not made of stone.
         """)),
    dict(key="portrait", leads=["Gorvin"], seconds=["Hestra", "Limora", "Ivelle"],
         setup=lines("""
            L|I've commissioned a portrait. To hang beside Grandfather's. For posterity.
            S|Who's painting it?
            L|A very talented local artist.
            S|It's Berridge, isn't it?
            L|He does watercolours on his day off.
         """),
         mid=lines("""
            L|Four hours I sat. Four hours. In the good jacket.
            S|Can we see it?
            L|Not yet. Berridge says it's "finding itself".
         """),
         pay=lines("""
            S|It's... it looks like a walrus.
            L|It's a very noble walrus.
            S|It's got Grandfather's nose.
            L|Then it's a family walrus. Hang it up.
         """)),
    dict(key="pontius", leads=["Limora", "Hestra"], seconds=["Bastro", "Gorvin"], cast=["Dunmore"],
         setup=lines("""
            Mrs. Dunmore|Pontius has gone. He's not under the bed, and he's not in the airing cupboard.
            L|We'll find him, Mrs. Dunmore. He can't have gone far.
            Mrs. Dunmore|He went to Brisemont once. On the ferry. He had a lovely time.
         """),
         mid=lines("""
            L|I've checked the kitchen, the laundry and the bins. Admiral's guarding the bins.
            S|Have you tried calling him?
            L|I don't think the cat knows his name. I think he knows it and doesn't care.
         """),
         pay=lines("""
            Mrs. Dunmore|He was in my hatbox the whole time. Sitting on my best hat. Looking pleased with himself.
            L|Well, that's one mystery solved.
            Mrs. Dunmore|I shall be writing to the Board. About the hatbox.
         """)),
    dict(key="fishing", leads=["Bastro"], seconds=["Pellin"], cast=["Pellin"],
         setup=lines("""
            Pellin|Bastro, about Sunday. I've bought a new rod. It's got a little bell.
            L|A bell? Why's it got a bell?
            Pellin|So the fish know I'm serious.
            L|Biggest catch buys the drinks. Loser cleans the van.
         """),
         mid=lines("""
            Pellin|Four hours. Not a bite. They heard the bell.
            L|I told you about the bell.
            Pellin|What have you caught?
            L|A boot, a crab and a very old sandwich. The crab's the best of them.
         """),
         pay=lines("""
            Pellin|I caught one! A proper one! It's the size of my arm!
            L|That's the Brisemont's ornamental carp. From the fountain.
            Pellin|How did it get in the harbour?
            L|Don't ask. But you're buying the drinks.
         """)),
    dict(key="driving", leads=["Limora"], seconds=["Bastro"],
         setup=lines("""
            L|Bastro, will you teach me to drive? In the van?
            S|The van? The van has moods.
            L|So do I. We'll get on.
         """),
         mid=lines("""
            S|Mirror, signal, don't look at the gulls.
            L|Why are the gulls following us?
            S|They know this van. It's got history.
            L|Which pedal's the stop one?
            S|The one on the... Limora, the harbour!
         """),
         pay=lines("""
            L|I passed! Well, I passed the quay. Without going in the water.
            S|That's further than I got the first time.
            L|It's a sign!
         """)),
    dict(key="book", leads=["Hestra"], seconds=["Gorvin", "Limora", "Bastro"],
         setup=lines("""
            L|Has anybody seen the complaints book? It was on the desk. It's always on the desk.
            S|Maybe someone complained about it.
            L|Nine years of complaints in that book. Nine years!
         """),
         mid=lines("""
            L|Without the book, where do I put things? In my head? My head is full.
            S|You could use a notepad.
            L|A notepad. Would you tell Kelvane to use a kettle instead of the stock?
         """),
         pay=lines("""
            S|Found it. It was under Grandfather's portrait, propping up the frame.
            L|Of course it was. Even the walls have complaints in this place.
            L|I'll put it in the book. "Book missing. Book found. Portrait crooked."
         """)),
    dict(key="admiral", leads=["Bastro", "Kelvane", "Gorvin"], seconds=["Limora", "Hestra"],
         items=["Gorvin's spectacles", "the master key", "Kelvane's hat", "a whole fish",
                "the bell from the desk", "Mrs. Dunmore's reading glasses"],
         setup=lines("""
            L|Admiral's taken <ITEM>. Straight through the window. Bold as brass.
            S|That gull is getting worse.
            L|He's getting cleverer. Last week he figured out the bins. Next week it'll be the till.
         """),
         mid=lines("""
            L|I've got a plan. Sardines on the roof, a net, and a bit of patience.
            S|And the patience?
            L|We'll borrow Ivelle's.
         """),
         pay=lines("""
            L|Got it back. Admiral dropped it on the quay in exchange for a kipper.
            S|So you bribed a seagull.
            L|We negotiated. He drives a hard bargain. Next time it's two kippers.
         """)),
    dict(key="evening_class", leads=["Ivelle"], seconds=["Hestra", "Gorvin"],
         classes=["salsa", "watercolour", "pottery", "conversational Portuguese", "the accordion"],
         setup=lines("""
            S|Where do you go on Wednesday nights?
            L|Nowhere. The library. The bank. Why?
            S|Because you came back last week with clay on your shoes and humming.
            L|I never hum.
         """),
         mid=lines("""
            S|Tamsin says she saw you at the church hall. With a lot of people. Doing <CLASS>.
            L|Tamsin should mind the harbour.
            S|You're doing <CLASS>! Ivelle! That's wonderful.
            L|It's not wonderful. It's an investment. In myself. There's a receipt.
         """),
         pay=lines("""
            L|There's a little showing at the end of term. Nobody has to come.
            S|We're all coming.
            L|Oh, God.
            S|Gorvin's bought a programme.
         """)),
    dict(key="tamsin", leads=["Ivelle"], seconds=["Hestra", "Limora"], cast=["Tamsin"],
         setup=lines("""
            Tamsin|Is Ivelle about? Not that it matters. Just asking. Generally.
            S|She's in the office. Shall I tell her you called?
            Tamsin|No! No. Well. If it comes up. Naturally.
         """),
         mid=lines("""
            L|Tamsin's asked me to the harbour supper. As a... as a colleague.
            S|A colleague. You work in a hotel. She works on a quay.
            L|We're both in water-adjacent industries.
         """),
         pay=lines("""
            Tamsin|Thank you for a lovely evening.
            L|Thank you. It was... it was very efficient. In a good way.
            S|That's the nicest thing I've ever heard her say about anything.
         """)),
    dict(key="fishprice", leads=["Kelvane"], seconds=["Ivelle", "Nuncio"], cast=["Flavia"],
         setup=lines("""
            Flavia|Prices are up. The sea is very expensive this year.
            L|Expensive! Last year you sold me sole. This year you sell me a story.
            Flavia|Fresh this morning, or your money back. No money back.
         """),
         mid=lines("""
            L|I will buy my fish from the Brisemont's man.
            S|The Brisemont's man is Flavia's brother.
            L|Then I will catch my own fish. With my hands.
            S|Who's paying for the boat?
         """),
         pay=lines("""
            Flavia|Fine. Last year's price. But you stop throwing lobsters at my van.
            L|I throw nothing. The lobster leaves of its own free will.
            Flavia|Deal?
            L|Deal. And you take back what you said about the chowder.
         """)),
    dict(key="course", leads=["Hestra", "Gorvin"], seconds=["Kelvane", "Limora"], cast=["Nuncio"],
         setup=lines("""
            Nuncio|I've got my hospitality exam on Thursday. Part two. Front of house.
            L|Front of house! Nuncio, I'm proud of you. I'll help you revise.
            Nuncio|Don't tell Chef. He thinks I'm at the dentist every Tuesday.
         """),
         mid=lines("""
            L|Question four. "A guest complains that their soup is cold. What do you do?"
            Nuncio|Warm the conversation?
            L|Who taught you that?
            Nuncio|Mr. Tarvoni. He says his grandfather said it.
         """),
         pay=lines("""
            Nuncio|I passed! With merit!
            Kelvane|Merit? In my kitchen? Nuncio, you will go to the top. After the potatoes.
            Nuncio|Yes, Chef!
         """)),
    dict(key="revue", leads=["Limora"], seconds=["Hestra", "Bastro", "Gorvin"],
         songs=["a ballad about the lifeboat", "a medley of sea shanties", "her own song, 'Vessary Rain'",
                "a torch song with a real torch"],
         setup=lines("""
            L|The Summer Revue auditions are on Friday. I'm doing <SONG>.
            S|Have you practised?
            L|Every night. Bastro says it sets off the gulls.
         """),
         mid=lines("""
            L|Can I practise on you? Just the chorus.
            S|I'm working.
            L|You're doing the crossword.
            S|It's very demanding work.
            L|I've written a song about it.
         """),
         pay=lines("""
            L|I got in! Second row of the chorus! And one line on my own!
            S|What's the line?
            L|"Look out, there's a gull!" I'm going to make it so moving.
         """)),
    dict(key="rumour", leads=["Limora", "Hestra", "Bastro"], seconds=["Gorvin", "Ivelle"], cast=["Berridge"],
         rumours=["Orrick is selling the Brisemont", "there's treasure under the harbour wall",
                  "Mrs. Dunmore was once a spy", "the ferry is being replaced by a hovercraft",
                  "Gorvin is secretly engaged"],
         setup=lines("""
            Berridge|You didn't hear it from me, but word on the quay is that <RUMOUR>.
            L|No!
            Berridge|I don't gossip, mind. I just deliver.
         """),
         mid=lines("""
            L|Everyone's talking about it. The café, the chemist's, the whole quay.
            S|And is it true?
            L|Does it matter? It's the best thing that's happened in Vessary since the pier fell down.
         """),
         pay=lines("""
            Berridge|Turns out I misread a postcard. It was about a dog.
            L|A dog?
            Berridge|Lovely dog. Very happy. I don't gossip, you know.
         """)),
]

# Things people say while a plot is running, besides its beats: spoken by
# whoever is in the scene, so each plot colours the chatter around it.
PLOT_CHATTER = {
    "inspection": lines("""
        Has anyone polished the brass? Quillan looks at brass. It's in his file.
        I've hidden the "Out of Order" signs. All eleven of them.
        If he asks, the stain on the ceiling is a map of the bay. Historical.
        He ran his finger along the picture rail. Then he looked at his finger for a very long time.
        Don't smile at him too much. Inspectors don't trust smiling.
        He asked me how long I'd worked here. I said "years". He wrote something down. Why would he write "years" down?
        The last inspector gave the Seaview three stars and they put a fountain in the car park. A fountain!
        I've told Kelvane to do the chowder but to do it quietly.
        Is it my imagination, or has the lift started making the noise again?
        Nobody mention Room 14. Nobody mention Admiral. Nobody mention anything.
    """),
    "incognito": lines("""
        Look at the way they hold their teacup. That's a professional teacup hold.
        I saw them counting the steps on the stairs. Who counts steps?
        They asked for the Wi-Fi password. An inspector would test the Wi-Fi. That's what they do now.
        I've given them the good towels. The ones without the anchor stitched in upside down.
        What if it's Mrs. Dunmore? Nobody's ever checked. She's been here thirty-one years. That's deep cover.
        Berridge swore it was true. He swore on his bicycle.
        I've been calling everyone "sir" or "madam" just to be safe. Including Bastro.
        The man in 9 asked for a second pillow. Normal people don't ask for a second pillow. That's a test.
    """),
    "vip": lines("""
        Did you see the luggage? Matching. Eleven pieces. Nobody needs eleven pieces.
        They've asked for the curtains to be closed at exactly four o'clock.
        I got an autograph. Well, I got a signature on the bar bill. It counts.
        Hestra's put a "Do Not Disturb" sign on the whole second floor.
        There were photographers on the quay this morning. Well, one. Berridge. With his camera.
        I've never seen so many towels go up in one lift.
        They said my chowder was "a journey". Is that good? Kelvane thinks it's an insult.
        If the Brisemont finds out they chose us, Orrick will have to lie down.
    """),
    "rival": lines("""
        Orrick's been parked outside since nine, staring at the sign.
        He sent over a basket of fruit. Bastro's checking it for wires.
        I heard the Brisemont's lost two chefs this year. Both went to sea. On purpose.
        Twelve burners. What would anyone do with twelve burners? I can barely watch two.
        If Kelvane goes, who's going to shout at the fish?
        Orrick once tried to buy the lighthouse, so he could switch it off when we had guests.
        Don't sign anything he gives you. Don't even hold the pen.
        The Brisemont's got a harpist. A harpist! At breakfast! Who wants a harp with an egg?
    """),
    "event": lines("""
        How many chairs have we got? Real ones, not the ones Bastro mended.
        The cake's arrived. It's leaning. Is it meant to lean?
        Someone has to tell the band the piano has two missing keys.
        I've put the nice tablecloths out. I've put the not-nice ones on the tables nobody looks at.
        The seating plan's gone wrong. Table four is all exes.
        Who ordered a swan made of ice? It's melting onto the carpet.
        If anyone needs me, I'll be in the cellar, rethinking my life.
        The guests are asking for a programme. We haven't got a programme. We've got a menu with a coffee ring.
        Forty guests, two loos, one lift. Somebody do the maths, I'm too frightened.
    """),
    "money": lines("""
        Ivelle's been in the office since six. With the door shut. And the calculator.
        We could sell the stuffed pike. Somebody must want a stuffed pike.
        The bank manager drinks tea with four sugars. That's the only thing on our side.
        How do you owe that much money? Do we keep it in the lift?
        Every time the phone rings, Ivelle jumps.
        I found a pound in the sofa. I'm putting it in the fund. The fund is a jam jar.
        Grandfather's portrait is worth a fortune. Or nothing. Nobody's quite sure which.
        Let's not tell the guests. Guests get funny about hotels that might not be there tomorrow.
    """),
    "theft": lines("""
        Pellin's been through every drawer in the lobby and found three biscuits and a bus ticket.
        Whoever took it knew exactly where to look. Or got very lucky.
        I've been thinking about who had a motive. It's a lot of people. It's a small hotel with big feelings.
        Don't leave anything shiny near the windows. Just a feeling.
        The guest in 6 was definitely awake at three. I heard their slippers.
        Nobody steals from the Tarvoni. Nobody's ever wanted anything we have.
        Pellin wants fingerprints. We've only got ink for the stamp pad. It's purple.
        I checked under the swan. Twice. Nothing. Just a very surprised swan.
    """),
    "storm": lines("""
        The windows on the front are bending. Windows shouldn't bend.
        Somebody get the sandbags from the cellar. And the buckets. And the other buckets.
        The guests have built a fort out of the lounge cushions. It's quite good.
        The ferry won't run till Thursday. Tamsin said, and she said it like it was our fault.
        We've got candles, a wind-up radio and forty tins of peaches. We're fine. We're a fortress.
        There's a boat banging against the harbour wall. Nobody knows whose.
        Marguerite's making a noise I've never heard. It's like a hymn.
        If the roof goes, I want it noted that I said the roof would go.
    """),
    "lie": lines("""
        What exactly did the brochure say? Word for word?
        You can't build a spa out of a paddling pool. You just can't.
        I've found a dressing gown with "Tarvoni Spa" written on the back in laundry marker.
        The guests keep asking about the treatments. I told them there's a waiting list. A long one. Indefinite.
        Cucumber slices. We need cucumber slices. Spas run on cucumbers.
        Kelvane's been asked to do "something wellness". He threw a leek.
        It's not lying, it's marketing. That's what Gorvin says about everything.
        If this gets back to the Board, we'll lose a star. They'd have to take it off the one we have left.
    """),
    "strike": lines("""
        He's taken Beatrix. He never goes anywhere without Beatrix.
        The chowder's still on. It's been on for eleven hours. Nobody dares turn it off.
        Table six sent back the toast. The toast! Nuncio's devastated.
        I've never seen the kitchen so quiet. It's horrible. It's like a church with gravy.
        I could do sandwiches. Everybody likes sandwiches. Don't they?
        He's sitting on the harbour wall with a bun, glaring at the fishing boats.
        If he doesn't come back, we'll have to tell the guests the menu is "rustic".
        Who knows how the oven works? The big one? The one with the moods?
    """),
    "relative": lines("""
        There is no family resemblance. I've looked. I've looked hard.
        They've moved into the bridal suite and ordered champagne on the house account.
        Grandfather Tarvoni had a lot of friends. And a lot of paperwork.
        They called Kelvane "the cook". Nobody calls Kelvane "the cook". Not twice.
        They've been measuring the lobby. With a tape. And a smile.
        I'm telling you, they're no more a Tarvoni than Admiral is.
        Ivelle's gone very quiet. When Ivelle goes quiet, somebody ends up in the ledger.
        Have you seen the family tree? It's got a branch that just says "Belgium".
    """),
    "romance": lines("""
        Have you noticed how everyone's suddenly using the lighthouse path?
        Somebody's bought flowers for the desk. Real ones. Not from the cemetery.
        I heard humming in the linen room. Humming! In the linen room!
        It's so romantic. Isn't it romantic? It's a bit romantic.
        Don't tease them. Well, tease them a little. Not to their faces.
        Kelvane's making something called "the dessert of longing". Nuncio says it's just a trifle with a candle.
        Guests shouldn't fall in love with staff. It's bad for the accounts.
        I saw them holding hands on the quay. Well, holding the same umbrella.
    """),
    "haunting": lines("""
        I'm not saying I believe in ghosts. I'm saying I don't go in Room 14 after dark.
        The ghost hunter's got a machine that beeps near the kettle.
        Three knocks, a pause, and a sigh. Every night. Nobody knows why.
        The last person who slept in 14 checked out at four in the morning and left their shoes.
        It's not haunted. It's draughty. There's a difference. The difference is whether you scream.
        Mrs. Dunmore says she heard someone singing in the corridor. In a very old-fashioned way.
        I left a sandwich in 14 last week, and in the morning the crusts were gone.
        Gorvin wants to put "Haunted!" on the sign. Ivelle wants to put "Not haunted" on it.
    """),
    "filming": lines("""
        There's a man with a microphone on a stick following me round the kitchen.
        Gorvin's put on his good jacket. And a cravat. A cravat!
        They filmed the boiler for forty minutes. It's going to be a star.
        Don't look at the camera. They said not to look at the camera. Everybody's looking at the camera.
        I've been interviewed. They asked what I'd do if I didn't work here. I cried a bit.
        Limora's been doing her hair every twenty minutes.
        They want a shot of everyone waving from the terrace. In the rain.
        If this goes on television, my mother will ring. My mother never rings.
    """),
    "horoscope": lines("""
        Limora's been walking round the lobby backwards. It's for the stars.
        She won't use the lift because Mercury's doing something.
    """),
    "conspiracy": lines("""
        Bastro's got a map of the harbour with pins in. Red ones and blue ones.
        He's been writing down the tide times and the Brisemont's laundry deliveries.
    """),
    "crossword": lines("""
        Don't talk to Hestra. She's on fourteen down.
        She's been using the bookings diary to work out anagrams.
    """),
    "new_dish": lines("""
        There's a smell coming from the kitchen that I can only describe as optimistic.
        Kelvane's been drawing diagrams of food. With arrows.
    """),
    "savings": lines("""
        Ivelle's put a lock on the biscuit tin. A padlock. With a code.
        There's a notice in the staff room. It just says "THINK" in capitals.
    """),
    "portrait": lines("""
        Gorvin's been practising his noble expression in the lift mirror.
        Berridge has set up an easel in the lobby. The guests are sort of queueing round it.
    """),
    "pontius": lines("""
        Mrs. Dunmore's been calling for Pontius down every corridor. In a high C.
        I saw a tail go under the dining-room door. Could have been Pontius. Could have been a scarf.
    """),
    "fishing": lines("""
        Pellin's been in the bar telling everyone about his bell.
        Bastro's been digging for worms in the hotel garden. The roses aren't happy.
    """),
    "driving": lines("""
        Has anyone seen Bastro's van? It was on the quay. Now it's sort of near the quay.
        Limora's got L-plates on the back of her housekeeping trolley, for practice.
    """),
    "book": lines("""
        Hestra hasn't written a complaint down all day. She's just staring at the people.
        There's a space on the desk where the book used to be. It's like a missing tooth.
    """),
    "admiral": lines("""
        Admiral's on the roof again. Watching. Always watching.
        Someone's written "Beware of the gull" on the back door. It was me. I'm not sorry.
    """),
    "evening_class": lines("""
        Ivelle came in this morning humming. Humming!
        Tamsin says the church hall on a Wednesday is the place to be.
    """),
    "tamsin": lines("""
        Tamsin's been in the lobby three times today. She doesn't even have a reason.
        Ivelle's changed her earrings twice since lunch.
    """),
    "fishprice": lines("""
        Kelvane's been writing a letter to Flavia. It's eleven pages. The first page is just "HOW".
        There's no fish. There's no fish on the menu. There's just a drawing of a fish.
    """),
    "course": lines("""
        Nuncio's been revising in the walk-in fridge. He says it helps him concentrate.
        I found flash cards in the cutlery drawer. One says "Smile. Always smile."
    """),
    "revue": lines("""
        Limora's been doing scales in the linen room. The sheets are terrified.
        The revue's in the church hall. It's the biggest night of the year in Vessary. Well, the only night.
    """),
    "rumour": lines("""
        The whole quay's talking about it. The whole quay!
        I heard it from the chemist, who heard it from Berridge, who heard it from a postcard.
    """),
}

# Small talk about the town and the building, put together from parts so it
# rarely repeats itself.
SMALLTALK = lines("""
    I saw <WHO> <ACT> <PLACE> <WHEN>.
    <WHO_CAP> was <ACT> <PLACE> <WHEN>. I'm just saying.
    Has anyone <TASK> yet?
    Somebody still hasn't <TASK>, and I'm not naming names. It was <OTHER>.
    Who left <OBJ> <OBJPLACE>?
    There's <OBJ> <OBJPLACE>. Nobody knows why.
    The <THING> in <ROOM> is <STATE> again.
    The guest in <ROOM> says the <THING> is <STATE>. I said, "Welcome to the Tarvoni."
    Berridge says <WHO> was seen <ACT> <PLACE> <WHEN>.
    Did you hear? <WHO_CAP>, <ACT>, <PLACE>. <WHEN_CAP>.
    Before you ask, I've <TASK>. Don't say I never do anything.
    Can someone move <OBJ>? It's been <OBJPLACE> all week.
    The ferry's late again. <WHO_CAP> was on it, apparently, <ACT>.
    <WHO_CAP> came in asking for you. I said you'd emigrated.
    You'll never guess who's booked the bridal suite. <WHO_CAP>. On their own.
    Weather's turning. Tamsin says <FORECAST>.
    Has anyone seen <OBJ>? I left it <OBJPLACE>.
    Why is there <OBJ> <OBJPLACE>? Who does that?
    The <THING> in <ROOM> has finally stopped <STATE>. I almost miss it.
    Apparently <WHO> wants to hold a do here. For the <SOCIETY>.
    I've been on my feet since <SINCE>. <FEET>
    The <SOCIETY> have booked the dining room for <WEEKDAY>. All of them. Even the one with the trumpet.
    If <WHO> asks, I'm <EXCUSE>.
    Tamsin says <FORECAST>, so that's the washing ruined.
""")
FORECAST = lines("""
    rain by six
    fog till Thursday
    a gale by the weekend
    the best week of the summer, which means Tuesday
    hail, possibly, and then more hail
""")
SOCIETY = lines("""
    lifeboat crew
    bowls club
    harbour choir
    knitting circle
    pigeon fanciers
    amateur dramatic society
""")
SINCE = ["five this morning", "the shipping forecast", "the milk came", "Tuesday", "before the gulls woke up"]
FEET = lines("""
    My feet have filed a complaint.
    I can't feel my knees.
    Nobody has offered me a biscuit.
    I've walked to Brisemont and back without leaving the building.
""")
EXCUSE = lines("""
    in a meeting
    at the dentist
    on the roof
    in the cellar with Bastro
    not here and never was
""")
WHO = lines("""
    Constable Pellin
    Orrick's chef
    the vicar
    the man from the water board
    the woman from the tea shop
    Tamsin's brother
    the Brisemont's night porter
    a man dressed as a lobster
    Mrs. Dunmore
    Berridge
    Flavia
    Nuncio
    the new curate
    the lifeboat coxswain
    the woman from the chip shop
    the man who sells windmills on the pier
""")
ACTS = lines("""
    eating a kipper
    arguing with a traffic warden
    asleep in a deckchair
    feeding the gulls
    reading the tide tables aloud
    buying forty lemons
    carrying a harpsichord
    trying on hats
    talking to the fish on the slab
    photographing the lighthouse
    queueing outside the chemist's
    jogging very badly
    singing to a pram with no baby in it
    measuring the front door
    hiding behind a pillar
    haggling over a cabbage
    waving at the ferry
    climbing the harbour steps with a tuba
    practising the tango with a mop
    shouting at a crab
""")
PLACES = lines("""
    on the quay
    outside the Brisemont
    by the lifeboat station
    in the café on the corner
    at the bus stop
    on the harbour wall
    in the post office
    behind the fish market
    on the pier
    in the church hall car park
    at the chemist's
    in our car park
    on the roof of the bandstand
""")
WHENS = lines("""
    this morning
    last night
    at breakfast
    ten minutes ago
    on Tuesday
    at dawn
    just now
    yesterday afternoon
    during the shipping forecast
""")
TASKS = lines("""
    done the towels in 9
    rung the laundry
    fed Pontius
    signed for the fish
    told Gorvin about the gutter
    checked the mousetraps
    wound the clock
    emptied the ice bucket in the bridal suite
    chased the gull off the sign
    found the spare key to the linen room
    written up the specials board
    mopped the stairs
    bled the radiators on the top floor
    put the bins out
""")
OBJS = lines("""
    a wet mop
    a kipper
    half a sandwich
    a trombone
    a box of lightbulbs
    a stepladder
    a bucket of sand
    somebody's false teeth
    a lobster pot
    a crate of lemons
    an empty birdcage
    an inflatable dinghy
    a tuba case
    a garden gnome in a sailor hat
""")
OBJPLACES = lines("""
    in the lift
    on the front steps
    in the linen cupboard
    behind the desk
    on the piano
    in the bath in Room 6
    on the terrace
    in the ice machine
    under the stairs
    in the revolving door
""")
THINGS = lines("""
    radiator
    window
    hot tap
    wardrobe door
    bedside light
    ceiling
    shower
    minibar
    lock
    floorboard by the bed
""")
STATES = lines("""
    ticking
    stuck
    dripping
    humming
    rattling
    leaking
    flickering
    making the noise
    wobbling
    creaking
""")
ROOMS = lines("""
    Room 2
    Room 5
    Room 7
    Room 9
    Room 11
    Room 12
    the bridal suite
    Room 6
    Room 16
""")

# Each principal's own sentence patterns, filled from their own pools. They
# sound like the character every time without saying the same thing twice.
VOICE_PATTERNS = {
    "Gorvin": lines("""
        Grandfather Tarvoni once <G_ANEC>. <G_MORAL>
        What this hotel needs is <G_IDEA>. Think about it. <G_WHY>
        I've invited <WHO> to dinner on <WEEKDAY>. It's called networking, <OTHER>.
        You know what Orrick hasn't got? <G_IDEA_CAP>. That's our edge.
        When I was a boy, Grandfather Tarvoni <G_ANEC>. I've never forgotten it.
    """),
    "Hestra": lines("""
        <CW_NUM> across: "<CW_CLUE>", <CW_LEN> letters. Any ideas? No. Thought not.
        Complaint number <C_NUM> this month: <COMPLAINT>. I've put it in the book.
        Booking for <GUESTNAME>, <NIGHTS> nights, <ROOM>. They've asked for <REQUEST>.
        Somebody in <ROOM> has complained about <COMPLAINT>. I said I'd pass it on. I'm passing it on. To you.
        <CW_NUM> down: "<CW_CLUE>". Honestly, who writes these?
    """),
    "Kelvane": lines("""
        Today's special: <FISH> with <SIDE>, in <SAUCE>. <K_REACT>
        This <FISH> is <FISHBAD>. <FISHBAD_CAP>! Take it back to Flavia.
        In my village we cook <FISH> with <SIDE> and a prayer.
        Tonight, <FISH>. Tomorrow, <FISH2>. The day after, we will see how I feel.
        Who ordered <FISH> with <SAUCE>? That is a crime against fish.
    """),
    "Limora": lines("""
        My horoscope says <HORO>.
        I'm doing <SONGNAME> for the revue. It's about <SONGABOUT>.
        I dreamed about <DREAM> last night. That means <DREAMMEANS>.
        My horoscope says <HORO>. So I'm not taking any chances.
        I've written a new verse for <SONGNAME>. It's about <SONGABOUT>. Do you want to hear it? It's short. Ish.
    """),
    "Bastro": lines("""
        <FIXTHING>'s <FAULT> again. I've <BODGE>.
        Did you know <BFACT>? Look it up. You won't find it. That's how you know.
        <FIXTHING>'s <FAULT>. I'd leave it. I've <BODGE>, and that's as good as it gets.
        Don't touch <FIXTHING_LOW>. It's <FAULT>. I've <BODGE>.
    """),
    "Ivelle": lines("""
        We spent <MONEY> on <PURCHASE> last month. <PURCHASE_CAP>, Gorvin.
        If we <SAVE>, we save <MONEY> a year. I've done the sums.
        There's a receipt here for <PURCHASE>. <MONEY>. Who signed for this?
        The ledger says <MONEY> for <PURCHASE>. The ledger doesn't lie. Gorvin does.
        <PURCHASE_CAP>. <MONEY_CAP>. On the hotel account. I'm going to have to sit down.
        The quarter's accounts are in. We're down <MONEY> on last year, and up one swan.
    """),
}

VOICE_POOLS = dict(
    G_ANEC=lines("""
        served a seven-course dinner during a power cut
        talked a duke out of the harbour
        hid a runaway bride in the dumb waiter for two days
        sold the same painting to three different admirals
        rode a bicycle through the dining room to deliver a telegram
        fought a duel with a fishmonger over a lobster
        kept the hotel open through a flood by serving tea from a rowing boat
        won the west wing in a game of cards and lost it again by breakfast
        carried a soprano down the fire escape without spilling her gin
        ran the whole hotel for a week with a broken leg and a bell
    """),
    G_MORAL=lines("""
        That's the Tarvoni spirit.
        I think about that a lot.
        We could learn from that.
        Nobody believes me, but it's true.
        Ivelle says it never happened. Ivelle wasn't there.
        I have the photograph somewhere.
    """),
    G_IDEA=lines("""
        a string quartet in the lobby
        a signature cocktail
        themed weekends
        a doorman in a top hat
        a loyalty card
        a gift shop
        a resident pianist
        a mascot
        a hotel newsletter
        a rooftop telescope
    """),
    G_WHY=lines("""
        The Brisemont hasn't got one.
        It'll pay for itself.
        The Board loves that sort of thing.
        It's what Grandfather would have wanted.
        People expect it nowadays.
    """),
    WEEKDAY=["Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"],
    CW_NUM=["Three", "Seven", "Nine", "Eleven", "Fourteen", "Sixteen", "Twenty-two", "Nineteen"],
    CW_CLUE=lines("""
        Fishy business in the lobby
        Proprietor loses his head
        A stir in the kitchen
        Sound of a boiler in love
        Dither at the front desk
        Grumble about the tide
        Gull takes the biscuit
        Porter carries on
        Sister balances the books, badly
        Chef boils over
    """),
    CW_LEN=["four", "five", "six", "seven", "eight", "nine", "eleven"],
    C_NUM=["forty", "fifty-one", "sixty-three", "seventy", "eighty-eight", "ninety-two", "a hundred and four"],
    COMPLAINT=lines("""
        a gull looking in the window
        the soup being too soupy
        noise from the pipes at three in the morning
        the towels being judgmental
        the porter humming at them
        the sea being too loud
        the view of the car park
        a crab in the bath
        the clock being wrong
        breakfast being too early and also too late
        the wallpaper staring
        a draught with a personality
    """),
    GUESTNAME=lines("""
        a Mr. Kettleby
        a Mrs. Ashdown
        the Pouliot family
        a Dr. Revill
        two sisters called Larchmont
        a Mr. and Mrs. Gillibrand
        someone who spelt their name "Smyth-Smyth"
        a Miss Treloweth and her parrot
    """),
    NIGHTS=["two", "three", "four", "seven", "ten"],
    REQUEST=lines("""
        a sea view
        no sea view
        extra pillows
        a room nowhere near the boiler
        a cot for a dog
        feather-free bedding
        the room Grandfather Tarvoni died in. He didn't die here
        breakfast in bed at five
        a kettle that doesn't sing
    """),
    FISH=lines("""
        monkfish
        sea bass
        mackerel
        hake
        turbot
        sardines
        crab
        John Dory
        lobster
        langoustines
        whiting
        skate
    """),
    SIDE=lines("""
        samphire
        crushed potatoes
        fennel
        a purée of peas
        seaweed butter
        charred leeks
        lemon rice
        pickled cucumber
    """),
    SAUCE=lines("""
        a beurre blanc
        a saffron broth
        a sauce vierge
        a cider cream
        a caper butter
        an anchovy dressing
        a velouté
    """),
    K_REACT=lines("""
        It is a poem.
        Nobody will understand it.
        Flavia's fish, my genius.
        If anyone asks for ketchup, I go home.
        It took me eleven years to get right.
        My mother would weep. With joy, this time.
    """),
    FISHBAD=lines("""
        tired
        sad
        older than me
        emotionally damaged
        from last Tuesday
        looking at me
    """),
    HORO=lines("""
        Mars is in my kitchen sector
        I'll find money in a coat
        a man in a hat will change my life
        I should avoid soup
        today is lucky for redheads and porters
        I'll be tested by a bird
        it's a good week to sing in public
        I must beware of stairs
        someone close to me is hiding a trifle
    """),
    SONGNAME=lines("""
        "Harbour of My Heart"
        "The Lighthouse Keeper's Daughter"
        "Rain on the Quay"
        "Gull in the Moonlight"
        "Tea for One in Room Fourteen"
        "Vessary Rain"
    """),
    SONGABOUT=lines("""
        a girl who falls in love with a ferry
        my nan
        heartbreak and towels
        the tide, mostly
        a seagull with a secret
        a chambermaid who becomes a queen
    """),
    DREAM=lines("""
        a goat in a bow tie
        Gorvin as a swan
        a piano falling in the harbour
        Kelvane crying into a trifle
        the lift going up for ever
        Mrs. Dunmore riding a dolphin
    """),
    DREAMMEANS=lines("""
        money, or goats
        a journey
        love, probably
        we should check the lift
        nothing good for Tuesday
        I need a new hairdresser
    """),
    FIXTHING=lines("""
        The lift
        The dumb waiter
        The revolving door
        The shower in 11
        The flush in the gents
        The sign out front
        The extractor fan
        The boiler gauge
        The dining-room radiator
        The bell on the desk
    """),
    FAULT=lines("""
        stuck
        sulking
        leaking
        wobbling
        making the noise
        gone funny
    """),
    BODGE=lines("""
        tied it up with string
        given it a kick
        put a bucket under it
        had a word with it
        wedged it with a paperback
        told it off
        put a sign on it
        taped a teaspoon to it
    """),
    BFACT=lines("""
        the harbour wall's hollow
        gulls can recognise faces
        the Brisemont was built on an old fish cellar
        there's a tunnel from our cellar to the church
        the lighthouse runs on the same pipes as us
        the tide tables are printed in Brisemont
    """),
    MONEY=lines("""
        forty pounds
        ninety-six pounds
        two hundred pounds
        eleven pounds fifty
        three hundred and eight pounds
        sixty pounds
    """),
    PURCHASE=lines("""
        fresh flowers for the lobby
        brass polish
        a second-hand harp
        a life-size cardboard lighthouse
        monogrammed napkins
        a parrot stand
        sardines for a gull
        a cravat
        a brass telescope
        gold paint for the sign
    """),
    SAVE=lines("""
        turn the heating down one notch
        stop buying doilies
        stop Gorvin going to auctions
        use both sides of the menus
        give up the newspaper
        stop feeding Admiral
    """),
)

EXCHANGES += [
    ["1|Where's <WHO>?", "2|<PLACE_CAP>, <ACT>.", "1|Again?"],
    ["1|Have you seen <OBJ>?", "2|<OBJPLACE_CAP>.", "1|Why would it be there?", "2|Why is anything anywhere in this hotel?"],
    ["1|The <THING> in <ROOM> is <STATE>.", "2|Has anyone told Bastro?", "1|Bastro's the one who fixed it."],
    ["1|What's for lunch?", "2|<FISH_CAP>, apparently. With <SIDE>.", "1|Is that good?", "2|Ask Kelvane. Actually, don't."],
    ["1|Any post?", "2|Bills. And a postcard for Mrs. Dunmore from someone who just signs it \"X\".", "1|At her age!"],
    ["1|I need a holiday.", "2|You work in a hotel by the sea.", "1|I need a holiday from the holiday."],
    ["1|What did <WHO> want?", "2|To know if we do weddings.", "1|Do we?", "2|We do now."],
    ["1|Who's that at the desk?", "2|Someone asking for a room with a view.", "1|Did you tell them about the car park?", "2|I told them it was a very long, very flat view."],
    ["1|Do we have any aspirin?", "2|We have brandy.", "1|That'll do."],
    ["1|Say something nice about this place.", "2|The stairs are very reliable.", "1|Something else.", "2|No, that's it."],
    ["1|What's that smell?", "2|Kelvane's doing something with <FISH>.", "1|On purpose?"],
    ["1|Is the lift working?", "2|Define working.", "1|Going up.", "2|Then no."],
]

A_PLOTS += [
    dict(
        key="parrot", leads=["Hestra", "Limora", "Gorvin"], seconds=["Bastro", "Ivelle", "Limora"],
        cast=[], guest=True, guest_away=("comp", "esc", "crisis"),
        x=["the parrot", "Captain", "the bird in Room 6"],
        titles=["Pieces of Eight", "The Talking Bird", "Pretty Polly", "Loose Beak", "Birdbrain"],
        setup=lines("""
            G|I have to go away for a few days. Would you look after Captain for me? He's no trouble.
            L|Captain?
            G|My parrot. He's very old, and very wise, and he repeats everything.
            S|Everything?
            G|Everything he hears. That's his gift.
            L|Well. How much trouble can one parrot be?
        """),
        comp=lines("""
            *|The parrot just said "Gorvin. Office. Now." In Ivelle's voice. Perfectly.
            Ivelle|I have never sounded like that.
            Bastro|You've sounded exactly like that every morning for eleven years.
            L|He's been in the lobby for two hours. He's heard everything. Every single complaint.
            S|He said "Noted" to a guest. Twice. They thought it was me.
        """),
        esc=lines("""
            L|He's started on the secrets. He told Mrs. Dunmore what Kelvane really puts in the chowder.
            Kelvane|The parrot is a liar! A feathered liar!
            S|He told Berridge about the overdraft. Berridge has told the whole quay.
            L|We have to move him. Somewhere quiet. Somewhere nobody says anything.
            Bastro|The boiler room. Marguerite won't tell him anything he can use.
        """),
        crisis=lines("""
            *|Mr. Quillan's here. From the Board. And he's standing right next to the cage.
            L|What's the parrot saying?
            S|"The lift's been broken since March." In Gorvin's voice.
            Gorvin|I have never said that. Out loud.
            L|Somebody cover the cage. Somebody cover the cage now!
        """),
        res=lines("""
            G|I'm back! Has he been good?
            L|He's been... informative.
            G|I should have said. He only repeats what people say when they think nobody's listening.
            S|That explains a great deal about this hotel.
            L|Goodbye, Captain. Don't write.
            (The parrot says "Leave it with me" as the door closes.)
        """)),
    dict(
        key="spy", leads=["Gorvin"], seconds=["Limora", "Hestra", "Bastro"],
        cast=["Orrick"], guest=False,
        x=["the plan", "the disguise", "the spying", "the mission"],
        titles=["Man on the Inside", "Across Enemy Lines", "The False Moustache", "Undercover Porter",
                "A Spy at the Brisemont"],
        setup=lines("""
            L|Orrick's planning something. Something big. I can feel it in my moustache.
            S|Your moustache said that about the pier.
            L|And the pier fell down! I was right! There's only one way to find out what he's up to.
            S|Please don't say "disguise".
            L|Disguise.
        """),
        comp=lines("""
            L|Nobody will recognise me. I'm a waiter now. My name is... Raoul.
            S|You look like Gorvin in a waistcoat.
            L|Raoul is a very common name in the waiting profession.
            Bastro|I've got the van round the back, engine running. Well, engine walking.
            Limora|I've done his eyebrows with a burnt cork. It's a look.
        """),
        esc=lines("""
            Orrick|You. The new boy. Raoul, is it? You'll serve the private dining room tonight.
            L|Of course, sir. Very good, sir. I live to serve, sir.
            Orrick|Have we met? You have a very Tarvoni sort of face.
            L|Everyone says that. It's a curse.
            S|He's taking notes on a napkin. He's going to get caught writing on a napkin.
        """),
        crisis=lines("""
            Orrick|Gentlemen, may I present our plans for next season. A spa. A pool. And a harpist... on a boat.
            L|A harpist on a boat! That's outrageous!
            Orrick|Raoul?
            L|Raoul has to go now. Raoul has remembered a prior engagement.
            Orrick|Gorvin!
        """),
        res=lines("""
            S|So you got caught, chased along the quay by a harpist and fell in the harbour.
            L|But I know his plans.
            S|What are you going to do with them?
            L|Absolutely nothing. We can't afford a boat. But I know, and he knows I know.
            Ivelle|The waistcoat was from the Brisemont. They've sent a bill. Who's paying for that?
        """)),
    dict(
        key="regatta", leads=["Bastro", "Gorvin", "Ivelle"], seconds=["Limora", "Kelvane", "Hestra"],
        cast=["Tamsin", "Orrick"], guest=False,
        x=["the regatta", "the boat race", "the cup"],
        titles=["The Regatta", "All at Sea", "Row, Row, Row", "The Vessary Cup", "Oars"],
        setup=lines("""
            Tamsin|Regatta's on Saturday. The Brisemont's entered a crew. They've got matching vests.
            L|Then the Tarvoni enters too. Grandfather won the Vessary Cup in nineteen fifty-one.
            S|In a rowing boat?
            L|In a bathtub. But it counts.
            Tamsin|You'll need four rowers and a cox. And a boat. Ideally a boat.
        """),
        comp=lines("""
            Bastro|I've found a boat. It's under the slipway. It's been there since before the war.
            S|Which war?
            Bastro|Didn't say. It's got a name painted on it. "Hope".
            L|That's perfect. That's a sign.
            Limora|That's my line!
        """),
        esc=lines("""
            *|We've been practising for two hours and we've gone in a circle eleven times.
            L|Because Kelvane only rows on one side!
            Kelvane|I row with passion! Passion is not symmetrical!
            Orrick|Lovely boat, Gorvin. Is it a boat? It looks like a door with ambitions.
            L|Laugh now, Orrick. We'll see who's laughing at the finish line.
        """),
        crisis=lines("""
            Tamsin|On your marks... go!
            *|We're sinking. Why are we sinking?
            Bastro|She's got a hole. I knew she had a hole. I thought it was a small one.
            L|Bail! Everybody bail! Use the hats!
        """),
        res=lines("""
            Tamsin|And the winner, for the first time in seventy years, because the Brisemont's boat hit the lifeboat... the Hotel Tarvoni!
            L|We won! We won in a sinking boat!
            S|We won because we sank so slowly we drifted over the line.
            L|Nobody needs to know that. Put the cup in the lobby. Next to Grandfather.
            Ivelle|The cup's plated. I checked. But it's ours.
        """)),
    dict(
        key="marguerite", leads=["Bastro"], seconds=["Gorvin", "Ivelle", "Limora"],
        cast=[], guest=True,
        x=["Old Marguerite", "the new boiler", "the boiler"],
        titles=["Marguerite", "The End of an Era", "Cold Comforts", "Hot and Cold", "A Boiler's Farewell"],
        setup=lines("""
            L|She's gone quiet. Old Marguerite. She's not knocking. She's not sighing. Nothing.
            S|Maybe she's resting.
            L|She's never rested. Not in forty years. I think this is it.
            G|Is there a reason my bath is cold? I have been standing in it for some time.
            Ivelle|A new boiler. Do you know what a new boiler costs? I do. I've had nightmares about it.
        """),
        comp=lines("""
            *|The man from the heating company's here. He's brought a brochure. With pictures of boilers that smile.
            L|Nobody's replacing her. Not yet. Give me one more night.
            Gorvin|Bastro, the guests are wearing their coats to breakfast.
            L|Then they'll be warm, won't they.
            G|I'd like a room that is above freezing, please. Any room.
        """),
        esc=lines("""
            L|I've tried everything. String, kicking, talking to her. I even sang.
            Limora|He did sing. I heard. It was very moving. Sort of a hymn.
            S|Bastro, she's forty years old and she's held together with string. It's time.
            L|It's not time. It's never time. She's not just a boiler. She's... she's Marguerite.
        """),
        crisis=lines("""
            *|The new boiler's here. In a van. In a box. It's tiny.
            L|That's a boiler? That's a kettle with opinions.
            Gorvin|It's very efficient, apparently.
            (From the cellar, very faintly: three knocks.)
            L|Did you hear that? She's back. She heard. She's jealous.
        """),
        res=lines("""
            L|She's going. Listen to her. She's never sounded better.
            S|So what do we do with the new one?
            Ivelle|I've sent it back. Full refund. I used the voice.
            G|My bath is hot! My bath is actually hot!
            L|Good girl, Marguerite. Good girl.
        """)),
    dict(
        key="birthday", leads=["Hestra", "Ivelle", "Limora"], seconds=["Kelvane", "Bastro", "Limora"],
        cast=[], guest=False, secret_from="Gorvin", keep_out={"setup": ["Gorvin"], "crisis": ["Gorvin"]},
        x=["the surprise party", "the party", "the secret"],
        titles=["Many Happy Returns", "Surprise!", "The Secret Party", "Another Year", "Candles"],
        setup=lines("""
            L|It's Gorvin's birthday on Friday. Fifty. He thinks nobody's remembered.
            S|Has anybody remembered?
            L|We've all remembered. We've been not remembering for weeks. That's the plan.
            S|A surprise party. In the Anchor Bar. Don't tell him.
            L|Of course we won't tell him. We've never kept a secret in our lives, but there's a first time.
        """),
        comp=lines("""
            Gorvin|Is something going on? Everyone stops talking when I come in.
            L|Nothing's going on. Why would anything be going on?
            Gorvin|Hestra smiled at me. Hestra never smiles at me.
            Hestra|I was practising. For a guest.
            Gorvin|Which guest?
            Hestra|A future guest.
        """),
        esc=lines("""
            Gorvin|I know what's happening. It's a mutiny. You're all leaving. You're going to the Brisemont.
            L|We are not going to the Brisemont.
            Gorvin|Orrick's been seen on the quay with a clipboard. And now you're all whispering. I'm not a fool.
            -Gorvin|Gorvin storms off towards the office.
            S|He's locked himself in the office with the ledgers and a bottle of sherry.
            Kelvane|The cake is ready. Fifty candles. I could not fit fifty. There are thirty, and a sparkler.
        """),
        crisis=lines("""
            *|He's packing. He says if we're all leaving he'll sell the hotel.
            L|To who?
            *|To Orrick! He's ringing him now!
            S|Right. Everybody in the bar. Now. We're doing the surprise early.
        """),
        res=lines("""
            *|Surprise!
            Gorvin|You... you remembered.
            L|Of course we remembered. We're your staff. We're your family. Mostly your staff.
            Gorvin|I thought you were all leaving.
            Hestra|We thought about it. Every day. Then we thought about the alternative.
            Limora|I've written a song about it!
        """)),
    dict(
        key="swap", leads=["Hestra", "Ivelle", "Kelvane", "Bastro"], seconds=["Ivelle", "Hestra", "Limora", "Gorvin"],
        cast=[], guest=True,
        x=["the bet", "the swap", "the job swap"],
        titles=["Trading Places at the Tarvoni", "The Swap", "A Week in My Shoes", "The Bet", "Changing Rooms"],
        setup=lines("""
            L|Your job is easy. You sit there and ring a bell and write things in a book.
            S|Easy? Fine. Swap. One day. You do mine, I do yours.
            L|Done. Loser buys the drinks for a month.
            Gorvin|I'm not sure this is a good idea.
            L|It's a wonderful idea. What could possibly go wrong?
        """),
        comp=lines("""
            L|How do you make the bell stop? It won't stop. It's been ringing since nine.
            G|I've been waiting for my key for twenty minutes. The other one knew where the keys were.
            S|I've done the accounts. Well, I've looked at the accounts. They looked back.
            Limora|Do you want me to show you where the towels go? I won't tell anyone.
        """),
        esc=lines("""
            S|I've found a mistake in the ledger. Eleven pounds. It's been there since March. I feel powerful.
            L|I've been shouted at by three guests and a gull. How do you do this every day?
            G|Is it always like this? I feel like I've checked into a play.
            Gorvin|Please. Both of you. Swap back. The hotel is coming apart.
            L|Never. Not until I win.
        """),
        crisis=lines("""
            *|Both of you, quickly. The coach party's here. Forty guests, and no one's on the desk or in the office.
            L|I'm on the desk!
            S|You're hiding under the desk!
            L|I'm on the desk from below!
        """),
        res=lines("""
            S|Fine. You win. Your job is hard.
            L|No, you win. Your job is harder. And stranger.
            S|So who buys the drinks?
            Gorvin|I'll buy the drinks. As long as you both go back to your own jobs and never do this again.
            Ivelle|Who's paying for the drinks?
            Gorvin|The hotel.
            Ivelle|Then nobody's buying the drinks.
        """)),
]

PLOT_CHATTER.update({
    "parrot": lines("""
        Has anyone put the cover on the cage? He's listening. He's always listening.
        He did Mrs. Dunmore's laugh. I've never heard anything so frightening.
        I said something about Orrick in front of him this morning. I regret it.
        He can do the bell. He can do the bell perfectly. Hestra's been running to the desk all day.
        Don't say anything near the lobby. Whisper. No, don't whisper, he does whispering.
        Captain's been eating the pot plant. Is that allowed? Are parrots allowed pot plants?
        He keeps saying "It's the pipes." Bastro's ever so pleased.
    """),
    "spy": lines("""
        Has anyone seen the false moustache? It was in the drawer with the spare bulbs.
        You can see the Brisemont's kitchen from the lighthouse if you've got binoculars. I'm told.
        If he gets caught, we don't know him. We've never met him.
        Raoul! He's calling himself Raoul! I can't look at him.
        I've packed him sandwiches, in case spying makes you hungry.
        What if Orrick recognises him? He's seen that face every day for twenty years.
        This is the worst plan since the swan.
    """),
    "regatta": lines("""
        My arms hurt. My arms have never hurt like this. I'm a hotelier, not a galley slave.
        The Brisemont crew have been training since March. They've got a coach. With a whistle.
        Tamsin says the tide turns at three. Nobody knows what that means for us, but it sounded bad.
        I've made a flag. It's a chowder pot on a blue background. It means "Tarvoni".
        How do you steer a boat? Is there a wheel? Why isn't there a wheel?
        Has anyone seen my other oar? It was here. Now it's in the harbour.
        Grandfather won it in a bathtub. How hard can it be in a boat?
    """),
    "marguerite": lines("""
        The guests are queueing for the one warm radiator in the lounge.
        Bastro's been sitting with her all night. With a flask. And a blanket. For her, not him.
        Kelvane's been boiling kettles for baths. Thirty kettles. He's talking to them too.
        It's so cold in the dining room that the butter's gone hard enough to build with.
        Ivelle went white when she saw the price. Then she went whiter.
        She's older than the lift. She's older than the piano. She might be older than the hotel.
    """),
    "birthday": lines("""
        Where are we hiding the cake? Not in the kitchen, he goes in the kitchen.
        Does anyone know what he actually likes? Apart from being right?
        I've ordered balloons. They say "50". He'll pretend he's not upset.
        Nobody mention Friday. If he asks, Friday doesn't exist this week.
        I've been avoiding him all week. I feel awful. I feel like a spy.
        Limora's written a song. It's got seven verses. We've negotiated her down to three.
    """),
    "swap": lines("""
        Whose idea was this? I want to know so I can buy them a drink after I strangle them.
        I've never seen the desk so untidy. There's a sandwich in the pigeonholes.
        Somebody's tidied the office. Ivelle is going to have a fit when she sees it.
        There's a queue of guests at reception and nobody knows where the keys are.
        If this goes on till the weekend, the hotel will fall down. Slightly.
        I quite like it, to be honest. It's like watching a very slow car crash.
    """),
})

B_PLOTS += [
    dict(key="desmond", leads=["Hestra"], seconds=["Limora", "Ivelle", "Gorvin"],
         setup=lines("""
            L|Desmond's coming. My Desmond. Ex-Desmond. He's booked a room. For two nights.
            S|Why?
            L|He says he's "passing through". Nobody passes through Vessary. It's the end of the line.
         """),
         mid=lines("""
            S|He's nice. He brought you flowers.
            L|He brought flowers for the desk. He always did that. He was always generous to furniture.
            S|Are you going to talk to him?
            L|I'm talking to him through the complaints book. It's very mature.
         """),
         pay=lines("""
            L|He's gone. He left a note. It says "Noted."
            S|What does that mean?
            L|It means he finally understood me. Nine years too late.
         """)),
    dict(key="diet", leads=["Gorvin"], seconds=["Kelvane", "Ivelle", "Hestra"],
         setup=lines("""
            L|From today I am on a diet. Doctor's orders. No chowder. No cake. No brandy.
            S|No brandy?
            L|Medium brandy.
         """),
         mid=lines("""
            S|Someone's been eating the cake in the walk-in fridge. In the middle of the night.
            L|Don't look at me.
            S|There's cream on your moustache.
            L|That's... my natural colouring.
         """),
         pay=lines("""
            L|I've lost two pounds!
            S|You've lost two pounds and the hotel's lost a cake, four scones and a trifle.
            L|It's a team effort.
         """)),
    dict(key="penpal", leads=["Limora"], seconds=["Hestra", "Bastro"], cast=["Berridge"],
         setup=lines("""
            Berridge|Postcard for Limora. From abroad. With a foreign stamp. I haven't read it. It's very warm.
            L|It's from my pen pal! He's coming to visit! He thinks I run the hotel.
            S|Why does he think you run the hotel?
            L|Because I told him. In every letter. For three years.
         """),
         mid=lines("""
            L|You have to pretend I'm the manager. Just for a day.
            S|And what am I?
            L|You're my assistant. You call me "madam".
            S|I will not call you "madam".
            L|Please. I'll do your towels for a week.
         """),
         pay=lines("""
            L|He's lovely. And he told me a secret. He's not a ship's captain. He works in a laundry.
            S|So you're both liars.
            L|We're both dreamers. It's different. It's a sign!
         """)),
    dict(key="chair", leads=["Ivelle"], seconds=["Bastro", "Gorvin"],
         setup=lines("""
            L|My chair wobbles. It has wobbled for eleven years. I've decided I deserve a new chair.
            S|Who's paying for that?
            L|Don't you dare.
         """),
         mid=lines("""
            L|I've looked at forty chairs. They're all too expensive or too comfortable.
            S|What's wrong with comfortable?
            L|If I'm comfortable, I stop worrying, and if I stop worrying, this hotel falls down.
         """),
         pay=lines("""
            Bastro|I've fixed your old chair. A wedge and a bit of string. No more wobble.
            L|It's perfect. Bastro, that's... thank you. It's going in the ledger. Under "miracles".
         """)),
]
PLOT_CHATTER.update({
    "desmond": lines("""
        Desmond's in Room 9. He asked for extra pillows. Hestra put them outside his door in a pile.
        Hestra's been very polite all day. It's terrifying.
    """),
    "diet": lines("""
        Gorvin's been staring at the dessert trolley like it owes him money.
        Kelvane made a salad. For Gorvin. He wept a little while he did it.
    """),
    "penpal": lines("""
        Limora's been wearing Gorvin's name badge. Upside down, so it says "NIVROG".
        She's practising her manager voice. It's quite good. It sounds like Ivelle.
    """),
    "chair": lines("""
        Ivelle's been sitting on a stack of ledgers all morning. For the height.
        There are chair catalogues all over the office. Ivelle's circled the cheapest one in every one.
    """),
})

# Last gags for the closing scene. 1, 2 and 3 are the three people in it.
TAG_GAGS = [
    ["1|Well. That's another week at the Tarvoni.", "2|Same time next week?", "1|If the building's still here."],
    ["1|Has anyone seen Admiral?", "2|He's on the sign again.", "1|Which bit?", "2|The T. He's made it his."],
    ["(|Three knocks from somewhere below.", "1|Goodnight, Marguerite.", "(|Two knocks.", "2|She's never done two before.", "3|She likes you."],
    ["1|I'd like to propose a toast.", "2|To what?", "1|To still being open.", "*|To still being open."],
    ["1|What did we learn this week?", "2|Nothing.", "1|Good. I'd hate to think we were changing."],
    ["1|Same again?", "2|Same again.", "(|One by one the lights of the Tarvoni go out. All but one, in Room 14."],
    ["1|Do you think the Brisemont has weeks like this?", "2|Never.", "1|Poor them."],
    ["1|I'm going to bed.", "2|It's half past seven.", "1|I'm going to bed for a week."],
    ["1|Did anyone ever fix the lift?", "2|No.", "3|I sent up another sandwich.", "1|Good. Good."],
    ["1|Quiet, isn't it?", "2|Don't say that.", "1|Why not?", "(|The bell on the desk rings.", "2|That's why."],
    ["1|Where's Mrs. Dunmore?", "2|Asleep in the lounge. With Pontius. On the good cushion.", "1|Leave them. It's the only peace this building gets."],
    ["1|The Board wrote back.", "2|And?", "1|They've put us on a list.", "2|What kind of list?", "1|It didn't say. That's what worries me."],
    ["1|Listen.", "2|What?", "1|Nothing. No pipes, no bell, no gulls.", "(|A gull screams outside.", "1|Never mind."],
    ["1|Is it always like this here?", "2|No.", "3|Sometimes it's worse."],
]

RELATIVE_NAMES = [("Aunt Serafina", "f"), ("Cousin Lodovico", "m"), ("Great-uncle Casimir", "m"),
                  ("Cousin Rosamund", "f"), ("Uncle Baptiste", "m")]

USED_TITLES = set()
TITLES_SPARE = lines("""
    Hot Water
    Low Tide
    High Tide
    The Long Weekend
    Rough Crossing
    Second Helpings
    Last Orders
    Room Service
    Lost Property
    Full Board
    Half Board
    Out of Season
    Early Checkout
    Wake-Up Call
    Do Not Disturb
    The Late Ferry
    Turn-Down Service
    Safe Harbour
    Sea Legs
    Any Other Business
    A Gull's Eye View
    Crossed Lines
    The Spare Key
    Mind the Step
    Under Offer
    Tea at Four
    All Hands
    Out of Order
    The Quiet Season
    Vacancies
    No Vacancies
    Breakfast Is Served
    The Small Hours
    Fog on the Bay
""")
TITLE_NOUN = ["Weekend", "Holiday", "Secret", "Luggage", "Surprise", "Umbrella", "Big Night", "Complaint"]


def cap_words(s):
    small = {"a", "an", "and", "in", "of", "on", "the", "to"}
    words = s.split(" ")
    return " ".join(w if i and w in small else w[:1].upper() + w[1:] for i, w in enumerate(words))

WRITERS = lines("""
    Teresa Mallindine
    Owen Fasterby
    Priya Colquist
    Anselm Rooke
    Hilde Varrow
    Jem Wenlock-Pryce
""")

ENDINGS_PLAIN = lines("""
    [End of episode.]
    [Closing titles.]
    (Fade out.)
    [The lights of the Tarvoni glow over the dark harbour. Closing music.]
    (Blackout.)
    [End credits over a shot of the bay.]
""")

# --------------------------------------------------------------------------
# Text machinery
# --------------------------------------------------------------------------

SLOT = re.compile(r"<([A-Z_]+[0-9]?)>")


def cap_first(s):
    return s[:1].upper() + s[1:] if s else s


PROPER = re.compile(r"(I\b|I'|<|Mr|Mrs|Ms|Dr|Room|Old Marguerite|Admiral|Grandfather|Pontius|Beatrix|Desmond|Vessary|"
                    + "|".join(PRINCIPALS + ["Orrick", "Tamsin", "Berridge", "Pellin", "Quillan", "Nuncio", "Flavia",
                                             "Constable", "Marguerite"]) + r")\b")


ADDRESSED = {p: re.compile(r"(^|[.!?] |, )%s[,.!?]" % p) for p in PRINCIPALS}


def names_fit(line, speaker, present):
    """Whether `line` suits `speaker` among `present`: nobody speaks of themselves or of
    someone in the room in the third person, and nobody addresses someone who is not there."""
    for p in PRINCIPALS:
        if p in line:
            addressed = ADDRESSED[p].search(line) is not None
            if p == speaker or (p in present) != addressed:
                return False
    return True


def continue_sentence(s):
    """`s` carried on after a comma or a dash: no capital unless it is a name."""
    return s if PROPER.match(s) else s[:1].lower() + s[1:]


class Episode:
    def __init__(self, rng, number, season, index, target, ending):
        self.rng = rng
        self.number = number
        self.season = season
        self.index = index
        self.target = target
        self.ending = ending
        self.style = self.pick_style()
        self.out = []
        self.turns = 0
        self.used_exchanges = set()
        self.used_lines = set()
        self.present = set()
        self.absent = set()
        self.keep_out = set()
        self.mixed_caps = {}
        self.secret_from = None
        self.held_chatter = set()
        self.intro = False
        self.scene_turns = 0
        self.recent = []

    # Each transcriber had their habits; an episode keeps one set of them.
    def pick_style(self):
        r = self.rng
        return dict(
            names=r.choices(["caps", "title", "mixed"], [78, 12, 10])[0],
            indent=r.choices([6, 8, 10, 5, 7, 9], [30, 28, 24, 6, 6, 6])[0],
            width=r.choice([70, 72, 74, 76, 78, 79]),
            hyphens=r.choices([72, 75], [82, 18])[0],
            block_indent=r.choices([0, 4, 6, 8], [55, 15, 15, 15])[0],
            curly=r.random() < 0.45,
            dash=r.choice(["--", " - ", "—", " – "]),
            ellipsis=r.random() < 0.5,
            long_desc=r.random() < 0.6,
            blank_after_header=r.random() < 0.5,
        )

    # ---- slot filling ----------------------------------------------------

    def fill(self, text, ctx):
        memo = {}  # one value per slot name within a line, so "<FISH>" twice is the same fish
        for _ in range(4):
            if "<" not in text:
                break
            text = SLOT.sub(lambda m: self.slot_at(m, ctx, memo), text)
        return text

    def slot_at(self, m, ctx, memo):
        key = m.group(1)
        base = key[:-4] if key.endswith(("_CAP", "_LOW")) else key
        if base not in memo:
            memo[base] = self.slot(base, ctx)
        value = memo[base]
        if key.endswith("_CAP"):
            value = cap_first(value)
        elif key.endswith("_LOW"):
            value = value[:1].lower() + value[1:]
        before = m.string[:m.start()]
        # A slot that opens a sentence opens it with a capital.
        if before == "" or before.endswith((". ", "! ", "? ", ") ", '"')):
            value = cap_first(value)
        return value

    def slot(self, key, ctx):
        r = self.rng
        if key in ctx:
            v = ctx[key]
            return r.choice(v) if isinstance(v, list) else v
        pool = key.rstrip("0123456789")  # FISH2 is another fish
        pools = dict(WHO=WHO, ACT=ACTS, PLACE=PLACES, WHEN=WHENS, TASK=TASKS, OBJ=OBJS,
                     OBJPLACE=OBJPLACES, THING=THINGS, STATE=STATES, ROOM=ROOMS, GPROVERB=GPROVERB,
                     NAN=NAN, DAY=DAYS, DISH=DISHES, FORECAST=FORECAST, SOCIETY=SOCIETY, SINCE=SINCE,
                     FEET=FEET, EXCUSE=EXCUSE, **VOICE_POOLS, **VOICE_POOLS_GUEST)
        if pool in pools:
            return r.choice(pools[pool])
        if key == "SUP":
            return SUPPORT[r.choice(SUPPORT_NAMES)]["ref"]
        if key in ("OTHER", "M", "N"):
            return r.choice(PRINCIPALS)
        raise KeyError("no value for <%s>" % key)

    # ---- typography --------------------------------------------------------

    def typeset(self, text):
        st = self.style
        text = text.replace(" -- ", {"--": " -- ", " - ": " - ", "—": "—", " – ": " – "}[st["dash"]])
        if st["ellipsis"]:
            text = text.replace("...", "…")
        if st["curly"]:
            text = text.replace(" 'eighty", " ’eighty")
            out = []
            dq_open = True
            for i, ch in enumerate(text):
                prev = text[i - 1] if i else " "
                if ch == '"':
                    out.append("“" if dq_open else "”")
                    dq_open = not dq_open
                elif ch == "'":
                    out.append("‘" if prev in " (“-" and i + 1 < len(text) and text[i + 1].isalpha()
                               and not text[i + 1:i + 3] in ("em", "er") else "’")
                else:
                    out.append(ch)
            text = "".join(out)
        return text

    # ---- output ------------------------------------------------------------

    def tag(self, speaker):
        mode = self.style["names"]
        if mode == "mixed" and speaker not in self.mixed_caps:
            # An inconsistent transcriber, but consistent about each speaker.
            self.mixed_caps[speaker] = self.rng.random() < 0.6
        if mode == "caps" or (mode == "mixed" and self.mixed_caps[speaker]):
            return speaker.upper()
        return " ".join(w[:1].upper() + w[1:].lower() if not w.startswith("MR") else w.capitalize()
                        for w in speaker.split(" "))

    def emit(self, line=""):
        self.out.append(line)

    def wrap(self, first_prefix, text, indent):
        width = self.style["width"]
        words = text.split(" ")
        result = []
        cur = first_prefix
        have_word = first_prefix.endswith(":")
        for w in words:
            if not w:
                continue
            cand = cur + (" " if have_word else "") + w
            if len(cand) >= width and have_word:
                result.append(cur)
                cur = " " * indent + w
            else:
                cur = cand
            have_word = True
        result.append(cur)
        return result

    def turn(self, speaker, text):
        self.turns += 1
        self.scene_turns += 1
        text = self.typeset(text)
        for ln in self.wrap(self.tag(speaker) + ":", text, self.style["indent"]):
            self.emit(ln)
        self.emit()

    def direction(self, text):
        self.emit("(" + self.typeset(text) + ")")
        self.emit()

    def description(self, text, long_ok):
        text = self.typeset(text)
        self.emit("[" + text + "]")
        self.emit()

    def size(self):
        return sum(len(s.encode("cp1252")) + 2 for s in self.out)

    # ---- the people in it --------------------------------------------------

    def make_guest(self, kind=None, relative=False):
        r = self.rng
        if relative:
            name, sex = r.choice(RELATIVE_NAMES)
            first = name.split(" ")[-1]
            occ, gkind, disp = ("a relative", "family", r.choice(["demanding", "charming"]))
            return dict(tag=first.upper(), ref=name, full=name, first=first, occ=occ, kind=gkind, disp=disp)
        first, sex = r.choice(GUEST_FIRST)
        last = r.choice(GUEST_LAST)
        occ, gkind, disp = kind or r.choice(GUEST_KINDS)
        if r.random() < 0.5:
            title = {"m": "Mr.", "f": r.choice(["Mrs.", "Ms.", "Miss"])}[sex]
            if r.random() < 0.15:
                title = "Dr."
            ref = "%s %s" % (title, last)
            tag = ref.upper()
        else:
            ref = first
            tag = first.upper()
        return dict(tag=tag, ref=ref, full="%s %s" % (first, last), first=first, occ=occ, kind=gkind, disp=disp)

    def speaker_name(self, role, ctx, cast, prev):
        r = self.rng
        if role == "L":
            return ctx["_lead"]
        if role == "S":
            return ctx["_second"]
        if role == "G":
            return ctx["_guest_tag"]
        if role == "*":
            pool = [c for c in cast if c in PRINCIPALS and c != prev] or [c for c in PRINCIPALS if c != prev]
            return r.choice(pool)
        if role == "Mrs. Dunmore":
            return "Dunmore"
        return role

    # ---- scenes ------------------------------------------------------------

    def scene_heading(self, loc, cast):
        r = self.rng
        L = LOCATIONS[loc]
        place = r.choice(L["names"])
        when = r.choice(TIMES)
        sep = r.choice([". ", " – ", ", ", ". "])
        who = [c for c in cast if c in PRINCIPALS]
        # Background lines that name someone only when that someone is in the scene.
        atmos = [a for a in L["atmos"] if not any(p in a and p not in cast for p in PRINCIPALS)]
        parts = [place + sep + when + "."]
        if r.random() < 0.6:
            parts.append(r.choice(atmos))
        weather = self.weather(when)
        if r.random() < 0.3:
            parts.append(weather)
        busy = [p for p in who if not any(p in x for x in parts)]
        if busy and r.random() < 0.5:
            parts.append("%s %s." % (r.choice(busy), r.choice([
                "is on the phone", "is pacing", "is reading a letter", "is polishing the brass",
                "is eating a biscuit", "is asleep in a chair", "is arguing with the coffee machine",
                "is counting spoons", "is staring into space", "is folding napkins into swans"])))
        if self.style["long_desc"] and r.random() < 0.35:
            # An unwrapped paragraph of description, as some transcribers wrote them.
            named = [p for p in PRINCIPALS if any(p in x for x in parts[1:])]
            parts.extend(x for x in r.sample(atmos, min(4, len(atmos)))
                         if x not in parts and not any(p in x for p in named))
            if weather not in parts:
                parts.append(weather)
        return " ".join(parts)

    def weather(self, when):
        dark = when in ("Night", "Evening", "That evening", "Dawn", "Early morning")
        return self.rng.choice([w for w in WEATHER if not (dark and ("sun" in w or "day" in w))])

    def pick(self, pool, fresh=True, speaker=None):
        """A line from `pool`; with `fresh`, one this episode has not used yet if there is one.
        Nobody gets a line that talks about them in the third person."""
        r = self.rng
        hush = self.secret_from in self.present or speaker == self.secret_from or self.intro
        held = self.held_chatter if not self.absent else set()
        own = [x for x in pool if names_fit(x, speaker, self.present) and not (hush and "<X>" in x)
               and x not in held] or pool
        unused = [x for x in own if (x not in self.used_lines if fresh else x not in self.recent)]
        line = r.choice(unused or [x for x in own if x not in self.recent] or own)
        self.used_lines.add(line)
        self.recent = (self.recent + [line])[-4:]
        return line

    def filler_turn(self, speaker, ctx, cast, reacting=False):
        r = self.rng
        self.intro = bool(ctx.get("_intro"))
        others = [c for c in cast if c != speaker and c in PRINCIPALS] or ["Gorvin"]
        lctx = dict(ctx)
        lctx["OTHER"] = r.choice(others)
        lctx["M"] = r.choice(others)
        if speaker in VOICE:
            v = VOICE[speaker]
            roll = 0.12 if reacting else r.random()
            if self.scene_turns == 0 and roll < 0.26:
                roll = r.uniform(0.26, 1.0)  # nothing to react to yet
            chatter = ctx.get("_chatter") or PLOT_TALK
            plot_talk = PLOT_TALK
            if self.secret_from in self.present or ctx.get("_intro"):
                # Not a word of it in front of them, or before it starts.
                chatter, plot_talk = v["lines"], SMALLTALK
            plain = False
            sp = speaker
            if roll < 0.08:
                core = self.pick(v["catch"], False)
                plain = True
            elif roll < 0.26:
                core = self.pick(v["react"], False)
                plain = True
                if r.random() < 0.45:
                    core += " " + self.pick(chatter + v["lines"], speaker=sp)
            elif roll < 0.38:
                core = self.pick(chatter, speaker=sp)
            elif roll < 0.44:
                core = self.pick(plot_talk, speaker=sp)
            elif roll < 0.56:
                core = self.pick(SMALLTALK, speaker=sp)
            elif roll < 0.62:
                fresh = [x for x in LOCATIONS[ctx["_loc"]]["lines"] if x not in self.used_lines]
                core = self.pick(fresh, speaker=sp) if fresh else self.pick(v["lines"], speaker=sp)
            elif roll < 0.72:
                core = self.pick(VOICE_PATTERNS[speaker], speaker=sp)
            else:
                core = self.pick(v["lines"], speaker=sp)
            if r.random() < 0.3 and not plain:
                inter = r.choice(v["inter"])
                if not inter.endswith(","):
                    core = inter + " " + core
                elif len(core) > 30 and not core.startswith(("Oh", "Ah", "No", "Yes", "Right", "Well")):
                    core = inter + " " + continue_sentence(core)
            if r.random() < 0.08 and not plain:
                core += " " + self.pick(v["catch"], False)
            elif r.random() < 0.1 and plain and len(core) < 40:
                core += " " + self.pick(v["catch"], False)
            elif r.random() < 0.05 and core.endswith("."):
                core = core[:-1] + " -- " + continue_sentence(self.pick(v["lines"]))
        elif speaker == ctx.get("_guest_tag"):
            if r.random() < 0.35:
                core = self.pick(GUEST_PATTERNS, False)
            else:
                core = self.pick(GUEST_VOICE[ctx["_guest_disp"]])
        elif speaker in SUPPORT:
            sup = SUPPORT[speaker]
            core = self.pick(sup["catch"], False) if r.random() < 0.25 else self.pick(sup["lines"])
        else:
            core = self.pick(PLOT_TALK)
        if r.random() < 0.07:
            core = "(" + r.choice(INLINE_DIRECTIONS) + ") " + core
        return self.fill(core, lctx)

    def scene(self, loc, cast, beats, ctx, turns, late=(), intro=False):
        """Writes one scene: its heading, the beat lines in order, filler between them.
        Those in `late` come in with their first beat line and say nothing before it."""
        r = self.rng
        ctx = dict(ctx)
        ctx["_loc"] = loc
        self.present = set(c for c in cast if c in PRINCIPALS and c not in late)
        self.scene_turns = 0
        self.description(self.scene_heading(loc, cast), True)
        if r.random() < 0.25:
            a = r.choice([c for c in cast if c in PRINCIPALS] or ["Gorvin"])
            b = r.choice([c for c in cast if c in PRINCIPALS and c != a] or ["Hestra"])
            self.direction(self.fill(r.choice([x for x in ACTIONS if x not in EXITS]), dict(ctx, N=a, M=b)))
        prev = None
        n_beats = len(beats)
        fill_total = max(0, turns - n_beats)
        # The beat lines answer each other, so filler goes mostly around them, and
        # between two of them only as a quick reaction now and then.
        gaps = [0] * (n_beats + 1)
        for i in range(1, n_beats):
            if fill_total > 0 and r.random() < 0.04:
                gaps[i] = 1
                fill_total -= 1
        pre = int(fill_total * r.uniform(0.3, 0.6)) if n_beats and not ctx.get("_tag") else fill_total
        gaps[0] += pre
        gaps[n_beats] += fill_total - pre
        speakers = [c for c in cast if c not in late]
        for i in range(n_beats + 1):
            k = 0
            while k < gaps[i]:
                if r.random() < 0.045 and k + 2 <= gaps[i] and len(self.used_exchanges) < len(EXCHANGES):
                    fitting = [e for e in EXCHANGES if id(e) not in self.used_exchanges
                               and not any(p in "".join(e) for p in self.present)]
                    pool = [c for c in speakers if c in PRINCIPALS]
                    if len(pool) >= 2 and fitting:
                        ex = r.choice(fitting)
                        self.used_exchanges.add(id(ex))
                        a, b = r.sample(pool, 2)
                        if a == prev:
                            a, b = b, a
                        for line in ex:
                            who, text = line.split("|", 1)
                            sp = a if who == "1" else b
                            self.turn(self.out_tag(sp, ctx), self.fill(text, dict(ctx, OTHER=b if sp == a else a)))
                            prev = sp
                        k += len(ex)
                        continue
                choices = [c for c in speakers if c != prev] or speakers
                sp = r.choices(choices, [3 if c in PRINCIPALS else 1.0 for c in choices])[0]
                reacting = k == 0 and i > 0 and r.random() < 0.35
                # Before a story's first beat nobody knows about it yet.
                fctx = dict(ctx, _intro=True) if intro and i == 0 and n_beats else ctx
                self.turn(self.out_tag(sp, ctx), self.filler_turn(sp, fctx, cast, reacting))
                prev = sp
                k += 1
                if r.random() < 0.10:
                    self.stage(ctx, speakers, beats[i:])
            if i < n_beats:
                role, text = beats[i].split("|", 1) if "|" in beats[i] else ("*", beats[i])
                if role == "(":
                    self.direction(self.fill(text, ctx))
                    prev = None  # after a pause anyone may speak, the last speaker too
                    continue
                if role.startswith("-"):
                    # Someone leaves: a stage direction, and they say nothing more here.
                    self.direction(self.fill(text, ctx))
                    if role[1:] in speakers and len(speakers) > 2:
                        speakers.remove(role[1:])
                        self.present.discard(role[1:])
                    continue
                if text.startswith("(") and role == "*" and text.endswith(")"):
                    self.direction(self.fill(text[1:-1], ctx))
                    continue
                sp = self.speaker_name(role, ctx, speakers, prev)
                if sp in late and sp not in speakers:
                    speakers.append(sp)
                    self.present.add(sp)
                line = self.fill(text, dict(ctx, OTHER=prev or "Gorvin"))
                if role in ("L", "S", "*") and sp in PRINCIPALS and not names_fit(line, sp, self.present | {sp}):
                    # A generic role fell on someone the line talks about: give it to another.
                    fit = [x for x in sorted(self.present) if x != prev and names_fit(line, x, self.present)]
                    if fit:
                        sp = r.choice(fit)
                if sp == prev:
                    # The lead may also be named in the beat: someone else reacts in between.
                    other = r.choice([x for x in speakers if x != sp and x in PRINCIPALS]
                                     or [x for x in PRINCIPALS if x != sp and x not in self.absent])
                    self.turn(self.out_tag(other, ctx), self.filler_turn(other, ctx, cast, True))
                self.turn(self.out_tag(sp, ctx), line)
                prev = sp

    def out_tag(self, sp, ctx):
        if sp in SUPPORT:
            return SUPPORT[sp]["tag"]
        return sp

    def stage(self, ctx, speakers, beats_left):
        """A stage direction in the middle of a scene. Someone who leaves says nothing
        more in it, so only a speaker whom no remaining beat needs may leave."""
        r = self.rng
        pool = [c for c in speakers if c in PRINCIPALS] or ["Gorvin"]
        if r.random() < 0.4:
            self.direction(r.choice(NOISES)[:-1] + ".")
            return
        a = r.choice(pool)
        b = r.choice([c for c in pool if c != a] or ["Hestra"])
        needed = {ctx["_lead"], ctx["_second"]} | {x.split("|", 1)[0] for x in beats_left}
        may_leave = len(speakers) > 2 and a not in needed
        if may_leave and r.random() < 0.3:
            action = r.choice(sorted(EXITS))
        else:
            action = r.choice([x for x in ACTIONS if x not in EXITS and x not in ENTRANCES])
        self.direction(self.fill(action, dict(ctx, N=a, M=b)))
        if action in EXITS:
            speakers.remove(a)
            self.present.discard(a)

    # ---- the whole episode -------------------------------------------------

    def title_block(self, title):
        st = self.style
        r = self.rng
        pad = " " * st["block_indent"]
        rule = pad + "-" * st["hyphens"]
        inner = st["hyphens"]

        def centre(s):
            s = self.typeset(s)
            return pad + " " * max(1, (inner - len(s)) // 2) + s

        self.emit(rule)
        self.emit(centre("THE TARVONI"))
        ep = self.number % 100
        form = r.choice([
            'Season %d, Episode %d: "%s"' % (self.season, ep, title),
            'Series %d – Episode %d – "%s"' % (self.season, ep, title),
            '"%s"' % title,
            'Episode %d.%02d  "%s"' % (self.season, ep, title),
        ])
        self.emit(centre(form))
        if r.random() < 0.6:
            self.emit(centre("Written by " + r.choice(WRITERS)))
        if r.random() < 0.3:
            self.emit(centre("Transcript from broadcast"))
        self.emit(rule)
        self.emit()

    def build(self, a, b, c):
        r = self.rng
        lead = r.choice(a["leads"])
        second = r.choice([s for s in a["seconds"] if s != lead] or [c for c in PRINCIPALS if c != lead])
        guest = self.make_guest(a.get("guest_kind"), relative=a.get("relative", False))
        ctx = dict(
            _lead=lead, _second=second, _guest_tag=guest["tag"], _guest_disp=guest["disp"],
            L=lead, S=second, G=guest["ref"], GF=guest["full"], GFIRST=guest["first"],
            OCC=guest["occ"], GKIND=guest["kind"],
        )
        for k in ("demands", "amount", "plans", "valuables", "fakes", "insults"):
            if k in a:
                ctx[{"demands": "DEMAND", "amount": "AMOUNT", "plans": "PLAN", "valuables": "VALUABLE",
                     "fakes": "FAKE", "insults": "INSULT"}[k]] = r.choice(a[k])
        ctx["X"] = self.fill(r.choice(a["x"]), ctx)
        ctx["_chatter"] = PLOT_CHATTER[a["key"]]
        blead = r.choice([l for l in b["leads"] if l != lead] or b["leads"])
        bsecond = r.choice([s for s in b["seconds"] if s not in (blead, lead)] or ["Hestra"])
        bctx = dict(ctx, _lead=blead, _second=bsecond, L=blead, S=bsecond,
                    _chatter=PLOT_CHATTER[b["key"]] + PLOT_CHATTER[a["key"]])
        for k, slot in (("omens", "OMEN"), ("theories", "THEORY"), ("clues", "CLUE"), ("dishes", "NEWDISH"),
                        ("items", "ITEM"), ("classes", "CLASS"), ("songs", "SONG"), ("rumours", "RUMOUR")):
            if k in b:
                bctx[slot] = r.choice(b[k])
        title = self.make_title(a, ctx)
        self.title = title

        self.emit("{Episode #%03d.TXT} " % self.number)
        if self.style["blank_after_header"]:
            self.emit()
        self.title_block(title)

        self.secret_from = a.get("secret_from")
        # Talk of the walkout belongs to the time the chef is away.
        self.held_chatter = set(PLOT_CHATTER[a["key"]]) if a.get("absent") else set()

        # How many turns this episode gets: roughly what fills its target size.
        budget = max(60, int(self.target / 100))
        plan = [("A", "setup"), ("B", "setup"), ("A", "comp"), ("F", None), ("B", "mid"),
                ("A", "esc"), ("F", None), ("A", "crisis"), ("B", "pay"), ("A", "res"), ("T", None)]
        if budget > 170:
            plan.insert(6, ("F", None))
            plan.insert(3, ("F", None))
        if budget > 230:
            plan.insert(8, ("F", None))
            plan.insert(2, ("F", None))
        weights = {"A": 1.3, "B": 0.8, "F": 0.9, "T": 0.35}
        # The cold open is a running gag of its own, before the story starts.
        self.cold_open(dict(ctx, _chatter=SMALLTALK,
                            X=r.choice(["the lift", "Old Marguerite", "the revolving door", "Room 14"])),
                       max(4, int(budget * 0.05)))
        used_locs = []
        f_slots = [i for i, p in enumerate(plan) if p[0] == "F"]
        c_beats = {f_slots[0]: "setup", f_slots[-1]: "pay"}
        if len(f_slots) > 2:
            c_beats[f_slots[len(f_slots) // 2]] = "mid"
        cctx = dict(ctx, _chatter=PLOT_CHATTER[c["key"]] + PLOT_CHATTER[a["key"]])
        c_cast = None
        for k, (part, beat) in enumerate(plan):
            # Aim each scene at its share of what is left of the target, at the
            # bytes per turn this episode has shown so far.
            per_turn = self.size() / max(1, self.turns)
            left_w = sum(weights[p[0]] for p in plan[k:])
            left = max(0, self.target - self.size())
            n = max(4, int(left / per_turn * weights[part] / left_w * r.uniform(0.8, 1.2)))
            if part == "A":
                # In a walkout the lead is gone from the end of the setup until the crisis.
                if beat == "crisis":
                    self.absent = set()
                self.keep_out = set(a.get("keep_out", {}).get(beat, ())) | self.absent
                beats = self.pick_run(a[beat], 4)
                cast = [x for x in [lead, second] + self.extras(a, beat) if x not in self.absent]
                if a.get("guest") and beat not in a.get("guest_away", ()):
                    cast.append(guest["tag"])
                if r.random() < 0.5:
                    cast.append(r.choice([c for c in PRINCIPALS if c not in cast and c not in self.keep_out]
                                         or ["Hestra"]))
                cast = self.cast_for(beats, cast, ctx)
                loc = self.pick_loc(a["key"], beat, used_locs)
                cast = self.regulars(loc, cast)
                # Talk of a walkout only while the one who walked is away.
                sctx = dict(ctx, _chatter=SMALLTALK) if a.get("absent") and not self.absent else ctx
                self.scene(loc, cast, beats, sctx, n,
                           late={lead} if a.get("absent") and beat == "crisis" else (), intro=beat == "setup")
                if beat == "setup" and a.get("absent"):
                    self.absent = {lead}
            elif part == "B":
                beats = self.pick_run(b[beat], 3)
                cast = self.cast_for(beats, [blead, bsecond] + self.extras(b, beat), bctx)
                loc = self.pick_loc(b["key"], beat, used_locs)
                cast = self.regulars(loc, cast)
                self.scene(loc, cast, beats, bctx, n, intro=beat == "setup")
            elif part == "F":
                # A third, smaller story runs through the in-between scenes.
                if c_cast is None:
                    clead = r.choice([l for l in c["leads"] if l not in (lead, blead)]
                                     or [l for l in c["leads"] if l != lead] or c["leads"])
                    csecond = r.choice([x for x in c["seconds"] if x not in (clead, lead)] or ["Hestra"])
                    cctx.update(_lead=clead, _second=csecond, L=clead, S=csecond)
                    for key, slot in (("omens", "OMEN"), ("theories", "THEORY"), ("clues", "CLUE"),
                                      ("dishes", "NEWDISH"), ("items", "ITEM"), ("classes", "CLASS"),
                                      ("songs", "SONG"), ("rumours", "RUMOUR")):
                        if key in c:
                            cctx[slot] = r.choice(c[key])
                    c_cast = [clead, csecond]
                beats = self.pick_run(c[c_beats[k]], 3) if k in c_beats else []
                cast = self.cast_for(beats, c_cast + (self.extras(c, c_beats[k]) if k in c_beats else []), cctx)
                if r.random() < 0.4:
                    cast.append(r.choice([x for x in PRINCIPALS if x not in cast and x not in self.absent]
                                         or ["Gorvin"]))
                loc = self.pick_loc(c["key"], None, used_locs)
                cast = self.regulars(loc, cast)
                self.scene(loc, cast, beats, cctx, n, intro=c_beats.get(k) == "setup")
            else:
                self.tag_scene(ctx, n)
        self.finish()

    def extras(self, plot, beat):
        """The recurring cast of a story who have lines in this part of it."""
        bank = plot[beat]
        return [c for c in plot.get("cast", [])
                if any(x.startswith(("Mrs. Dunmore" if c == "Dunmore" else c) + "|") for x in bank)]

    # Who is usually to be found where.
    REGULARS = {"kitchen": ("Nuncio", 0.5), "quay": ("Tamsin", 0.25), "bar": ("Dunmore", 0.3),
                "lobby": ("Berridge", 0.12), "room": ("Dunmore", 0.08)}

    def regulars(self, loc, cast):
        if loc in self.REGULARS:
            who, chance = self.REGULARS[loc]
            if who not in cast and self.rng.random() < chance:
                cast = cast + [who]
        return cast

    def make_title(self, a, ctx):
        """A title no other episode has: the story's own titles first, then made-up ones."""
        r = self.rng
        choices = [t for t in a["titles"] if t not in USED_TITLES]
        r.shuffle(choices)
        x = ctx["X"]
        made = [r.choice(TITLES_SPARE), cap_words(x), r.choice(TITLES_SPARE),
                "%s's %s" % (ctx["GFIRST"], r.choice(TITLE_NOUN)),
                "%s and the %s" % (r.choice(PRINCIPALS), r.choice(TITLE_NOUN))]
        for title in (choices[:1] if r.random() < 0.6 else []) + made + choices:
            if title not in USED_TITLES:
                break
        else:
            title = "%s, Part %d" % (a["titles"][0], len(USED_TITLES))
        USED_TITLES.add(title)
        return title

    def pick_run(self, bank, least):
        """The lines of a beat: they answer each other, so none is skipped."""
        # A beat is written as one exchange: it is played whole, in order.
        return list(bank)

    def cast_for(self, beats, cast, ctx):
        for b in beats:
            if "|" not in b:
                continue
            role = b.split("|", 1)[0]
            if role in ("L", "S", "G", "*", "(") or role.startswith("-"):
                continue
            key = "Dunmore" if role == "Mrs. Dunmore" else role
            if key not in cast:
                cast.append(key)
        return cast

    LOC_PREF = {
        "inspection": ["lobby", "dining", "corridor", "room", "office"],
        "incognito": ["lobby", "bar", "corridor", "room", "dining"],
        "vip": ["lobby", "room", "kitchen", "dining"],
        "rival": ["lobby", "kitchen", "brisemont", "quay", "office"],
        "event": ["dining", "lobby", "kitchen", "terrace", "office"],
        "money": ["office", "lobby", "bar", "staffroom"],
        "theft": ["room", "corridor", "lobby", "kitchen", "terrace"],
        "storm": ["lobby", "boiler", "quay", "bar", "kitchen"],
        "lie": ["lobby", "terrace", "boiler", "room"],
        "strike": ["kitchen", "dining", "quay", "staffroom"],
        "relative": ["lobby", "office", "room", "dining"],
        "romance": ["lobby", "terrace", "dining", "quay", "staffroom"],
        "haunting": ["corridor", "room", "lobby", "boiler", "bar"],
        "filming": ["lobby", "kitchen", "quay", "terrace", "dining"],
        "horoscope": ["staffroom", "corridor", "lobby"],
        "conspiracy": ["boiler", "staffroom", "quay"],
        "crossword": ["lobby", "staffroom", "bar"],
        "new_dish": ["kitchen", "dining"],
        "savings": ["office", "staffroom"],
        "portrait": ["lobby", "office", "terrace"],
        "pontius": ["corridor", "room", "kitchen"],
        "fishing": ["quay", "bar"],
        "driving": ["quay"],
        "book": ["lobby", "office"],
        "admiral": ["quay", "terrace", "kitchen"],
        "evening_class": ["office", "staffroom", "bar"],
        "tamsin": ["quay", "lobby", "bar"],
        "fishprice": ["kitchen", "quay"],
        "course": ["kitchen", "staffroom"],
        "revue": ["staffroom", "terrace", "bar"],
        "rumour": ["lobby", "bar", "quay"],
        "parrot": ["lobby", "boiler", "room", "bar"],
        "spy": ["lobby", "brisemont", "quay", "staffroom"],
        "regatta": ["quay", "bar", "lobby", "terrace"],
        "marguerite": ["boiler", "lobby", "room", "kitchen", "office"],
        "birthday": ["bar", "staffroom", "office", "kitchen", "lobby"],
        "swap": ["lobby", "office", "kitchen", "staffroom"],
        "desmond": ["lobby", "bar", "corridor"],
        "diet": ["kitchen", "dining", "office"],
        "penpal": ["lobby", "staffroom", "quay"],
        "chair": ["office", "staffroom"],
    }

    def pick_loc(self, key, beat, used):
        pref = self.LOC_PREF.get(key, list(LOCATIONS))
        fresh = [l for l in pref if not used or l != used[-1]]
        loc = self.rng.choice(fresh or pref)
        used.append(loc)
        return loc

    def cold_open(self, ctx, n):
        r = self.rng
        cast = r.sample(PRINCIPALS, 2)
        if r.random() < 0.3:
            cast.append(r.choice(SUPPORT_NAMES))
        self.scene(r.choice(["lobby", "kitchen", "bar", "staffroom", "quay"]), cast, [], ctx, n)
        if r.random() < 0.5:
            self.description(r.choice(["Opening titles.", "Titles.", "Theme music.", "Opening credits."]), False)

    def tag_scene(self, ctx, n):
        """The closing scene: some talk about the week, then a last gag."""
        r = self.rng
        cast = r.sample(PRINCIPALS, 3)
        loc = r.choice(["bar", "lobby", "staffroom", "terrace"])
        gags = [g for g in TAG_GAGS if not any(p in "".join(g) for p in cast)]
        gag = r.choice(gags or TAG_GAGS)
        beats = []
        for line in gag:
            who, text = line.split("|", 1)
            if who == "(":
                beats.append("(|" + text)
            else:
                beats.append("%s|%s" % ({"1": cast[0], "2": cast[1], "3": cast[2]}.get(who, "*"), text))
        if r.random() < 0.5:
            last = beats[-1].split("|", 1)[0]
            c = r.choice([x for x in cast if x != last])
            beats.append("%s|%s" % (c, r.choice(VOICE[c]["catch"])))
        self.scene(loc, cast, beats, dict(ctx, _tag=True), max(len(beats) + 2, n))

    def finish(self):
        e = self.ending
        # Drop the trailing empty line of the last turn where the ending needs to sit close.
        if e == "the_end":
            self.emit(self.rng.choice(["THE END", "END", "The End"]))
            self.emit()
        elif e == "short_turn":
            while self.out and self.out[-1] == "":
                self.out.pop()
            self.emit(self.rng.choice(["IVELLE: No.", "LIMORA: Oh!", "BASTRO: Ah.", "GORVIN: Ha!"]))
        elif e == "fade":
            self.emit("(Fade.)")
            self.emit()
        elif e == "blank2":
            self.emit(self.rng.choice(ENDINGS_PLAIN))
            self.emit()
            self.emit()
        elif e == "plain":
            self.emit(self.rng.choice(ENDINGS_PLAIN))
            self.emit()
        # "none": the last turn's own empty line ends the episode

    def encoded(self):
        return ("\r\n".join(self.out) + "\r\n").encode("cp1252")


def episode_plan(rng):
    """Episode numbers (season * 100 + episode) in the order they appear in the file."""
    seasons = [(1, 18), (2, 22), (3, 20), (4, 20), (5, 21), (6, 19)]
    order = list(seasons)
    rng.shuffle(order)
    numbers = []
    for season, count in order:
        eps = list(range(1, count + 1))
        # Broadcast order was not production order: swap a few neighbours.
        for _ in range(3):
            i = rng.randrange(count - 1)
            eps[i], eps[i + 1] = eps[i + 1], eps[i]
        numbers.extend((season, season * 100 + e) for e in eps)
    return numbers


def main():
    args = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    args.add_argument("output", nargs="?", help="where to write (default: res/corpus.txt)",
                      default=os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "res", "corpus.txt"))
    out_path = args.parse_args().output
    rng = random.Random(SEED)
    plan = episode_plan(rng)
    n = len(plan)

    # Sizes: mostly ordinary half-hours, a few double-length specials, a few short ones.
    targets = [rng.triangular(14500, 30000, 19000) for _ in range(n)]
    for i in rng.sample(range(n), 7):
        targets[i] = rng.uniform(36000, 44000)
    for i in rng.sample(range(n), 4):
        targets[i] = rng.uniform(13600, 14500)

    # Endings that sit close to the next header, at fixed places so they always occur.
    endings = [rng.choices(["none", "plain", "blank2", "fade"], [40, 40, 10, 10])[0] for _ in range(n)]
    for i in (4, 37, 71, 102):
        endings[i] = "the_end"
    for i in (12, 58, 93):
        endings[i] = "short_turn"

    a_order = []
    while len(a_order) < n:
        chunk = list(range(len(A_PLOTS)))
        rng.shuffle(chunk)
        a_order.extend(chunk)
    b_order = []
    while len(b_order) < n:
        chunk = list(range(len(B_PLOTS)))
        rng.shuffle(chunk)
        b_order.extend(chunk)

    def fits(plot, a_plot):
        # A story that needs the character whom the main story sends away cannot run beside it.
        if not a_plot.get("absent"):
            return True
        gone = a_plot["leads"]
        return (any(l not in gone for l in plot["leads"]) and
                not any(x.startswith(g + "|") for g in gone for beat in ("setup", "mid", "pay") for x in plot[beat]))

    parts = []
    for i, (season, number) in enumerate(plan):
        target = targets[i]
        a_plot = A_PLOTS[a_order[i]]
        nb = len(B_PLOTS)
        b_plot = next(B_PLOTS[(b_order[i] + j) % nb] for j in range(nb) if fits(B_PLOTS[(b_order[i] + j) % nb], a_plot))
        c_first = b_order[i] + 1 + i % 5
        c_plot = next(B_PLOTS[(c_first + j) % nb] for j in range(nb)
                      if B_PLOTS[(c_first + j) % nb] is not b_plot and fits(B_PLOTS[(c_first + j) % nb], a_plot))
        for attempt in range(20):
            ep = Episode(random.Random(rng.random()), number, season, i, target, endings[i])
            ep.build(a_plot, b_plot, c_plot)
            data = ep.encoded()
            if len(data) > EPISODE_MAX - 500:
                target *= 0.9
            elif len(data) < EPISODE_MIN + 300:
                target *= 1.1
            else:
                break
        else:
            raise SystemExit("episode %03d: cannot reach a size in range (%d)" % (number, len(data)))
        parts.append(data)

    text = b"".join(parts)
    check(text)
    with open(out_path, "wb") as f:
        f.write(text)
    sizes = [len(p) for p in parts]
    print("%s: %d bytes, %d episodes, %d to %d bytes each" % (
        os.path.normpath(out_path), len(text), len(parts), min(sizes), max(sizes)))


def check(text):
    """Refuses to write a corpus that breaks the format."""
    assert text.startswith(b"{Episode #")
    assert b"\0" not in text and b"\t" not in text
    assert text.replace(b"\r\n", b"").find(b"\r") < 0 and text.replace(b"\r\n", b"").find(b"\n") < 0
    assert text.endswith(b"\r\n")
    assert b"<" not in text and b">" not in text, "a slot was left unfilled"
    heads = [m.start() for m in re.finditer(rb"\{", text)]
    assert len(heads) == text.count(b"}")
    nums = set()
    for k, h in enumerate(heads):
        assert re.match(rb"\{Episode #\d\d\d\.TXT\} \r\n", text[h:h + 21]), text[h:h + 30]
        assert h == 0 or text[h - 2:h] == b"\r\n"
        nums.add(text[h + 10:h + 13])
        end = heads[k + 1] if k + 1 < len(heads) else len(text)
        assert EPISODE_MIN <= end - h <= EPISODE_MAX, (text[h:h + 18], end - h)
    assert len(nums) == len(heads)
    assert TOTAL_MIN <= len(text) <= TOTAL_MAX, len(text)


if __name__ == "__main__":
    main()
